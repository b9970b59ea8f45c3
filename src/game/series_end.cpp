#include "game/series_end.hpp"

#include "game/dialogue.hpp"
#include "learning/learned_totals.hpp"

namespace zantrix {

void series_end(Game& game, Platform& platform) {
  // Both totals start from 0, so the summary shows the O file's total.
  sum_learn_file(game, platform, Side::X);
  sum_learn_file(game, platform, Side::O);

  const FlowState& flow = game.flow;
  const BoardState& board = game.board;
  print_pieces(platform, {"          WINS(O) ="});
  print_number(platform, flow.wins_o);
  print_pieces(platform, {"  WINS(X) ="});
  print_number(platform, flow.wins_x);
  print_pieces(platform, {"  DRAWS ="});
  print_number(platform, flow.draws);
  print_pieces(platform, {"  GAMES ="});
  print_number(platform, flow.games_played);
  print_line(platform, {});
  print_pieces(platform, {"          LAST MOVE = (", board.last_move_cell + board.last_move_side + board.move_number_text, ")",
                          "  LAST RESULT = ", flow.last_result, "  LEARN(TT) ="});
  print_number(platform, game.learn.learn_total);
  print_line(platform, {});

  game.flow.again_answer = ask_text(platform, "          PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ");
  if (game.flow.again_answer == "Q") platform.program_end();
  if (game.flow.again_answer == "q") platform.program_end();
  platform.program_restart_reset();
  clear_all_variables(game);
}

}  // namespace zantrix
