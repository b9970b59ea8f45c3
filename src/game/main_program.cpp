#include "game/main_program.hpp"

#include "game/series_end.hpp"
#include "game/series_start.hpp"
#include "game/turns.hpp"

namespace zantrix {
void main_program(Game& game, Platform& platform) {
  for (;;) {
    series_start(game, platform);
    Step step = Step::game_start;
    while (step != Step::series_end) {
      // A second close request ends the program here, between two steps, never inside one.
      if (platform.halt_requested()) platform.program_halt();
      step = run_step(step, game, platform);
    }
    series_end(game, platform);
  }
}

}  // namespace zantrix
