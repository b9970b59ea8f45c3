#pragma once

#include "game/game_state.hpp"

namespace zantrix {

// Puts every value of a game back to its start: an empty board (row 1 open), no result, no
// avoid flags. The values of the series carry over.
void reset_for_new_game(Game& game);

}  // namespace zantrix
