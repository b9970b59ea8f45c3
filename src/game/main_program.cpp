#include "game/main_program.hpp"

#include "game/series_end.hpp"
#include "game/series_start.hpp"
#include "game/turns.hpp"

namespace zantrix {
namespace {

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

}  // namespace

void main_program(Game& game, Platform& platform) {
  for (;;) {
    series_start(game, platform);
    Step step = Step::game_start;
    while (step != Step::series_end) step = run_step(step, game, platform);
    series_end(game, platform);
  }
}

}  // namespace zantrix
