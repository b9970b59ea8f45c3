#include "game/dialogue.hpp"
#include "game/play_move.hpp"
#include "game/play_speed_delay.hpp"
#include "game/random_choice.hpp"
#include "game/status_lines.hpp"
#include "game/turns.hpp"

namespace zantrix {

Step random_turn(Game& game, Platform& platform, Side side) {
  if (turn_start(game, side)) return Step::game_end;
  print_thinking_line(game, platform, std::string(" RANDOM(") + mark_of(side) + ") THINKING!......GMS(");
  play_speed_delay(game.series.play_speed, platform);
  play_speed_delay(game.series.play_speed, platform);
  // The game is not over, so some column has room and its lowest free cell can be drawn:
  // cell number n is the cell of index n - 1.
  for (;;) {
    const Cell cell(random_choice(platform, kCells) - 1);
    if (game.board.is_legal(cell)) {
      play_move(game, platform, cell, side);
      return turn_of(other(side));
    }
  }
}

}  // namespace zantrix
