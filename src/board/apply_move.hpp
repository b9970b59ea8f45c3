#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Makes the move of board.side on board.move_cell and draws the board; with side "" it only
// redraws and changes nothing.
void apply_move(Game& game, Platform& platform);

}  // namespace zantrix
