/*
 * Carries out one step of a series and hands back the step its handler names next, which the
 * caller feeds in again. A turn takes one more choice, by game type and side, between human,
 * computer and random player.
 */
#include <cassert>

#include "game/turns.hpp"

namespace zantrix {
namespace {

Step turn(Game& game, Platform& platform, Side side) {
  assert(game.series.game_type && "turns come after the game type is chosen");
  // With asserts compiled out, an unset game type falls back to two human players.
  switch (player_of(game.series.game_type.value_or(GameType::human_vs_human), side)) {
    case PlayerKind::human:
      return human_turn(game, platform, side);
    case PlayerKind::computer:
      return computer_turn(game, platform, side);
    case PlayerKind::random:
      return random_turn(game, platform, side);
  }
  return Step::game_end;
}

}  // namespace

Step run_step(Step step, Game& game, Platform& platform) {
  switch (step) {
    case Step::game_start:
      return game_start(game, platform);
    case Step::first_game_menu:
      return first_game_menu(game, platform);
    case Step::x_turn:
      return turn(game, platform, Side::X);
    case Step::o_turn:
      return turn(game, platform, Side::O);
    case Step::game_end:
      return game_end(game, platform);
    case Step::series_end:
      break;
  }
  // series_end has no handler here and returns itself.
  return Step::series_end;
}

}  // namespace zantrix
