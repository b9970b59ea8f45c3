#include "game/dialogue.hpp"
#include "game/play_speed_delay.hpp"
#include "game/turns.hpp"
#include "learning/learned_record_writer.hpp"
#include "logs/log_files.hpp"

namespace zantrix {

Step game_end(Game& game, Platform& platform) {
  FlowState& flow = game.flow;
  --flow.games_left;
  // The four flags decide first: a four made with the 42nd move is a win, not a draw.
  if (game.board.x_has_four == 1) {
    flow.last_result = "(X)WIN!";
    ++flow.wins_x;
    play_speed_delay(flow, platform);
    learn_won_game(game, platform, Side::X);
  } else if (game.board.o_has_four == 1) {
    flow.last_result = "(O)WIN!";
    ++flow.wins_o;
    play_speed_delay(flow, platform);
    learn_won_game(game, platform, Side::O);
  } else {
    flow.last_result = "DRAW!";
    ++flow.draws;
    play_speed_delay(flow, platform);
  }
  ++flow.games_played;
  log_final_board(game, platform);
  log_game_separator(game, platform);
  log_board_separator(game, platform);
  return flow.games_left > 0 ? Step::game_start : Step::series_end;
}

}  // namespace zantrix
