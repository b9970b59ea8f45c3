#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The learned total, the two summary lines and the final question. Ends the program on
// "Q" or "q"; any other answer resets the platform and every variable for a new series.
void series_end(Game& game, Platform& platform);

}  // namespace zantrix
