#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"

namespace zantrix {

// Adds the column weight to the side's score of every cell it already holds.
void add_column_weights(const Board& board, Side side, CellScores& scores);

}  // namespace zantrix
