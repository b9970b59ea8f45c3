#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Screen start-up, banner, start prompt, number of games, play speed, and the emptying of
// both logs.
void series_start(Game& game, Platform& platform);

}  // namespace zantrix
