#include "board/apply_move.hpp"
#include "board/game_reset.hpp"
#include "game/dialogue.hpp"
#include "game/turns.hpp"

namespace zantrix {

void print_status_prefix(const BoardState& board, Platform& platform) {
  print_pieces(platform, {"  LAST MOVE = (", board.last_move_cell + board.last_move_side + board.move_number_text, ")"});
}

bool turn_start(Game& game, Side side) {
  const BoardState& board = game.board;
  if (board.x_has_four == 1 || board.o_has_four == 1 || board.board_full == 1) return true;
  reset_turn_tables(game.tables, side);
  return false;
}

Step next_turn_after(const Game& game, Side side) {
  switch (game.flow.game_type) {
    case 1: return side == Side::X ? Step::human_o : Step::computer_x;
    case 2: return side == Side::X ? Step::computer_o : Step::computer_x;
    case 3: return side == Side::X ? Step::random_o : Step::computer_x;
    default: return side == Side::X ? Step::human_o : Step::human_x;
  }
}

Step game_start(Game& game, Platform& platform) {
  platform.screen_clear();
  reset_game_state(game);
  board_setup(game.board);
  const std::int16_t type = game.flow.game_type;
  const std::string& first = game.board.next_first_mover;
  if (type >= 1 && type <= 4) {
    apply_move(game, platform);  // side is "" after the reset: the empty board is drawn
    if (first == "X") return type == 4 ? Step::human_x : Step::computer_x;
    if (first == "O") {
      switch (type) {
        case 1: return Step::human_o;
        case 2: return Step::computer_o;
        case 3: return Step::random_o;
        default: return Step::human_o;
      }
    }
  }
  return Step::first_game_menu;
}

}  // namespace zantrix
