#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"

namespace zantrix {

// For every horizontal line whose one empty cell (above row 1) completes three stones of
// one side, the cell directly below that gap gets the side's penalty (the own three's or
// the opponent's, once per such line) and its avoid flag: filling it would open the gap.
void mark_under_horizontal_threats(const Board& board, Side side, CellScores& scores, AvoidFlags& avoid);
// The same over the 24 diagonal lines.
void mark_under_diagonal_threats(const Board& board, Side side, CellScores& scores, AvoidFlags& avoid);

}  // namespace zantrix
