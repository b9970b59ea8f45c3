#include <cctype>

#include "board/apply_move.hpp"
#include "game/dialogue.hpp"
#include "game/turns.hpp"

namespace zantrix {
namespace {

std::int16_t& human_moved(BoardState& board, Side side) { return side == Side::X ? board.human_x_moved : board.human_o_moved; }

// Only a label with a lower-case column letter is taken in upper case ("d1" -> "D1").
void upper_case_column(std::string& entry) {
  if (entry.size() == 2 && entry[0] >= 'a' && entry[0] <= 'g' && entry[1] >= '1' && entry[1] <= '6')
    entry[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
}

}  // namespace

Step human_turn(Game& game, Platform& platform, Side side) {
  BoardState& board = game.board;
  if (turn_start(game, side)) return Step::game_end;
  human_moved(board, side) = 0;
  const char* prompt = side == Side::X ? " HUMAN(X) MOVE! ENTER (A-G) & (1-6) FOR YOUR MOVE "
                                       : " HUMAN(O) MOVE! ENTER (A-G) & (1-6) FOR YOUR MOVE ";
  for (;;) {
    print_status_prefix(board, platform);
    board.move_cell.clear();
    board.side = std::string(1, mark_of(side));
    board.move_cell = ask_text(platform, prompt);
    upper_case_column(board.move_cell);
    const std::optional<int> cell = parse_cell_label(board.move_cell);
    if (cell && board.is_legal(*cell)) apply_move(game, platform);
    if (human_moved(board, side) == 1) return next_turn_after(game, side);
    board.side.clear();
    apply_move(game, platform);
  }
}

}  // namespace zantrix
