#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Chooses the computer's cell from the side's scores: a threshold 1 below the board maximum
// (0 when all are lower), then passes from a drawn start column to G, the threshold lowered
// after each fruitless pass that covered all seven columns. Sets board.move_cell.
void select_move(Game& game, Platform& platform, Side side);

// The most lowering steps the selection takes one by one; a longer descent is skipped, as
// every pass on the way would be fruitless. Threat penalties need a few thousand steps;
// learned scores piled on a cell that cannot be played yet, or hand-edited ones, can need more.
inline constexpr double kMaxThresholdSteps = 1 << 20;

}  // namespace zantrix
