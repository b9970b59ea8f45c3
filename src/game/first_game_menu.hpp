#pragma once

#include "game/game_state.hpp"
#include "game/step.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The first game's questions: the game type, the opening mode when the computer plays, and
// who moves first (a coin toss when no person plays).
Step first_game_menu(Game& game, Platform& platform);

}  // namespace zantrix
