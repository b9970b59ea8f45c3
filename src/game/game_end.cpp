#include "game/play_speed_delay.hpp"
#include "game/turns.hpp"
#include "learning/learned_record_writer.hpp"
#include "logs/log_files.hpp"

namespace zantrix {

Step game_end(Game& game, Platform& platform) {
  Series& series = game.series;
  --series.games_left;
  // Turns end the game only on a result; without one it counts as drawn.
  const GameResult result = game.result.value_or(GameResult{});
  series.last_result = result;
  if (result.winner) {
    ++series.wins[*result.winner];
  } else {
    ++series.draws;
  }
  play_speed_delay(series.play_speed, platform);
  if (result.winner) learn_won_game(platform, game.file_problem_reports, game.board, *result.winner);
  ++series.games_played;
  log_final_board(platform, game.file_problem_reports, series.games_played, game.board);
  log_game_separator(platform, game.file_problem_reports);
  log_board_separator(platform, game.file_problem_reports);
  return series.games_left > 0 ? Step::game_start : Step::series_end;
}

}  // namespace zantrix
