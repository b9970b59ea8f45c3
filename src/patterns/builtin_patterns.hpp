#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"

namespace zantrix {

// Adds the weight of every built-in table entry whose position, as the side reads it,
// equals the board to the side's score of the entry's cell.
void add_builtin_pattern_scores(const Board& board, Side side, CellScores& scores);

}  // namespace zantrix
