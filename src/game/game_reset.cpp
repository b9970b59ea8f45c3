/*
 * Clears what belongs to one game, leaving the series and learned indexes alone.
 */
#include "game/game_reset.hpp"

namespace zantrix {

void reset_for_new_game(Game& game) {
  game.board = Board{};
  game.result.reset();
  game.avoid_flags = {};
}

}  // namespace zantrix
