#include "board/apply_move.hpp"
#include "game/dialogue.hpp"
#include "game/play_speed_delay.hpp"
#include "game/random_choice.hpp"
#include "game/turns.hpp"

namespace zantrix {

Step random_turn(Game& game, Platform& platform) {
  BoardState& board = game.board;
  if (turn_start(game, Side::O)) return Step::game_end;
  board.random_o_moved = 0;
  print_status_prefix(board, platform);
  board.move_cell.clear();
  board.side.assign(1, mark_of(Side::O));
  print_pieces(platform, {" RANDOM(O) THINKING!......GMS("});
  print_number(platform, game.flow.games_played + 1);
  print_line(platform, {") LAST(GM) ", game.flow.last_result});
  play_speed_delay(game.flow, platform);
  play_speed_delay(game.flow, platform);
  // The game is not over, so some column has room and its lowest empty cell can be drawn.
  while (board.move_cell.empty()) {
    game.flow.random_pick = random_choice(platform, kCells);
    const int k = game.flow.random_pick - 1;
    if (board.is_legal(k)) board.move_cell = cell_label(k);
  }
  apply_move(game, platform);
  return Step::computer_x;
}

}  // namespace zantrix
