/*
 * Resets the board, then goes straight to the opening side's turn, or to the menu while the series
 * lacks a game type or a next first mover.
 */
#include "game/board_drawing.hpp"
#include "game/game_reset.hpp"
#include "game/turns.hpp"

namespace zantrix {

Step game_start(Game& game, Platform& platform) {
  platform.screen_clear();
  reset_for_new_game(game);
  if (game.series.game_type) {
    draw_board(game.board, platform);
    if (const std::optional<Side> first = game.series.next_first_mover) return turn_of(*first);
  }
  return Step::first_game_menu;
}

}  // namespace zantrix
