#include "game/series_end.hpp"

#include "game/dialogue.hpp"
#include "game/status_lines.hpp"
#include "learning/learned_totals.hpp"

namespace zantrix {

void series_end(Game& game, Platform& platform) {
  // Each file is totalled in turn from 0, so the summary shows the O file's total; the X
  // file is still read, as its problems are told here too.
  learned_total(platform, game.file_problem_reports, game.learned_indexes[Side::X], Side::X);
  const std::int64_t learned =
      learned_total(platform, game.file_problem_reports, game.learned_indexes[Side::O], Side::O);

  const Series& series = game.series;
  const Board& board = game.board;
  print_pieces(platform, {"          WINS(O) ="});
  print_number(platform, series.wins[Side::O]);
  print_pieces(platform, {"  WINS(X) ="});
  print_number(platform, series.wins[Side::X]);
  print_pieces(platform, {"  DRAWS ="});
  print_number(platform, series.draws);
  print_pieces(platform, {"  GAMES ="});
  print_number(platform, series.games_played);
  print_line(platform, {});
  print_pieces(platform, {"          LAST MOVE = (", last_move_text(board), ")",
                          "  LAST RESULT = ", result_text(series.last_result), "  LEARN(TT) ="});
  print_number(platform, learned);
  print_line(platform, {});

  const std::string again = ask_text(platform, "          PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ");
  if (again == "Q" || again == "q") platform.program_end();
  platform.program_restart_reset();
  clear_all_variables(game);
}

}  // namespace zantrix
