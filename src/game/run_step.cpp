#include "game/turns.hpp"

namespace zantrix {

Step run_step(Step step, Game& game, Platform& platform) {
  switch (step) {
    case Step::game_start: return game_start(game, platform);
    case Step::first_game_menu: return first_game_menu(game, platform);
    case Step::human_x: return human_turn(game, platform, Side::X);
    case Step::human_o: return human_turn(game, platform, Side::O);
    case Step::computer_x: return computer_turn(game, platform, Side::X);
    case Step::computer_o: return computer_turn(game, platform, Side::O);
    case Step::random_o: return random_turn(game, platform);
    case Step::game_end: return game_end(game, platform);
    case Step::series_end: break;
  }
  return Step::series_end;
}

}  // namespace zantrix
