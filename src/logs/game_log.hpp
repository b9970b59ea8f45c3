#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Appends the line of the move just made to the game log.
void log_move(Game& game, Platform& platform);

}  // namespace zantrix
