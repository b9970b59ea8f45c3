#include "board/apply_move.hpp"
#include "game/dialogue.hpp"
#include "game/move_selection.hpp"
#include "game/opening_draw.hpp"
#include "game/play_speed_delay.hpp"
#include "game/scoring_sequence.hpp"
#include "game/turns.hpp"
#include "player/win_or_block.hpp"

namespace zantrix {
namespace {

std::int16_t& computer_moved(BoardState& board, Side side) {
  return side == Side::X ? board.computer_x_moved : board.computer_o_moved;
}

}  // namespace

Step computer_turn(Game& game, Platform& platform, Side side) {
  BoardState& board = game.board;
  if (turn_start(game, side)) return Step::game_end;
  computer_moved(board, side) = 0;
  game.flow.best_score[side] = 0;
  game.flow.column_scanned[side].fill(0);
  print_status_prefix(board, platform);
  board.move_cell.clear();
  board.side = std::string(1, mark_of(side));
  print_pieces(platform, {side == Side::X ? " QJCOMPAI(X) THINKING!....GMS(" : " QJCOMPAI(O) THINKING!....GMS("});
  print_number(platform, game.flow.games_played + 1);
  print_line(platform, {") LAST(GM) ", game.flow.last_result});
  play_speed_delay(game.flow, platform);

  if (board.move_count <= 1) {
    opening_draw(game, platform);
  } else {
    find_win_or_block(board, game.finder, side);
    if (game.finder.can_win[side] != 1 && game.finder.must_block[side] != 1) {
      scoring_sequence(game, platform, side);
      select_move(game, platform, side);
    }
  }
  apply_move(game, platform);
  return next_turn_after(game, side);
}

}  // namespace zantrix
