#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The six scorers of a computer turn, each once, in their fixed order: horizontal and
// diagonal threat marks, column weights, built-in patterns, window bonus (which skips the
// cells the threat marks flagged), learned scores.
void scoring_sequence(Game& game, Platform& platform, Side side);

}  // namespace zantrix
