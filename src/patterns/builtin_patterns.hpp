#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "board/side.hpp"
#include "patterns/summed_pattern_table.hpp"

namespace zantrix {

// Adds the weight of every built-in table entry whose position, as the side reads it,
// equals the board to the side's score of the entry's cell.
void add_builtin_pattern_scores(const Board& board, Side side, CellScores& scores);

// The X side's table in summed form, laid out from builtin_game_list.txt when the program is
// built (by tools/pattern_table_generator.cpp, which writes this function into the build
// folder): constant arrays in the program image, read in place.
const SummedPatternTable& builtin_summed_patterns();

// For each cell, the summed weights of the entries whose pattern, as `side` reads it, equals
// `board`. The O side reads every pattern with X and O exchanged.
PatternSums builtin_pattern_sums(Side side, const Board& board);

}  // namespace zantrix
