/*
 * Leaves a finished game untouched, else clears the side's avoid flags.
 */
#include "game/turns.hpp"

namespace zantrix {

bool turn_start(Game& game, Side side) {
  if (game.result) return true;
  game.avoid_flags[side] = {};
  return false;
}

}  // namespace zantrix
