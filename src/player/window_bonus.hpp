#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"

namespace zantrix {

// Adds to the side's score of every empty cell with a clear avoid flag what each open line
// through it pays: 100 for two stones of one side, 300 for three, 10 more when they are the
// side's own.
void add_window_bonus(const Board& board, Side side, const AvoidFlags& avoid, CellScores& scores);

}  // namespace zantrix
