#pragma once

#include <optional>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The computer's final choice and the threshold its score passed.
struct Selection {
  Cell cell;
  double threshold = 0;
};

// Chooses the computer's cell from the side's scores: a threshold 1 below the board maximum
// (0 when all are lower), then passes from a drawn start column to G, the threshold lowered
// by 1 after each fruitless pass that covered all seven columns; the first legal cell
// scoring above the threshold is chosen. None when every column is full.
std::optional<Selection> select_move(const Board& board, const CellScores& scores, Platform& platform);

// The most lowering steps the selection takes one by one; a longer descent is skipped, as
// every pass on the way would be fruitless. Threat penalties need a few thousand steps;
// learned scores piled on a cell that cannot be played yet, or hand-edited ones, can need more.
inline constexpr double kMaxThresholdSteps = 1 << 20;

}  // namespace zantrix
