#include "board/apply_move.hpp"

#include "board/board_drawing.hpp"
#include "board/windows.hpp"
#include "logs/game_log.hpp"

namespace zantrix {
namespace {

std::string two_digits(std::int64_t n) {
  return std::string{static_cast<char>('0' + (n / 10) % 10), static_cast<char>('0' + n % 10)};
}

bool four_of(const std::string& text, char mark) {
  return text.size() == 4 && text[0] == mark && text[1] == mark && text[2] == mark && text[3] == mark;
}

std::string other_mark(const std::string& side) { return side == "O" ? "X" : "O"; }

void set_move_done_flag(BoardState& b, std::int16_t game_type) {
  const bool x = b.side == "X";
  switch (game_type) {
    case 1: (x ? b.computer_x_moved : b.human_o_moved) = 1; break;
    case 2: (x ? b.computer_x_moved : b.computer_o_moved) = 1; break;
    case 3: (x ? b.computer_x_moved : b.random_o_moved) = 1; break;
    case 4: (x ? b.human_x_moved : b.human_o_moved) = 1; break;
    default: break;
  }
}

}  // namespace

void apply_move(Game& game, Platform& platform) {
  BoardState& b = game.board;
  if (b.side.empty()) {
    draw_board(b, platform);
    return;
  }
  // Only an exact upper-case label names a cell; anything else still counts as a move but
  // places nothing, as a caller fault must not corrupt the board.
  const std::optional<int> cell = parse_cell_label(b.move_cell);
  if (cell && b.board_cell[static_cast<std::size_t>(*cell)] == ' ') b.board_cell[static_cast<std::size_t>(*cell)] = b.side[0];
  // A call after the 42nd move cannot occur in play. The count then stays at 42 and the
  // histories keep the finished game as it was, so that no index leaves its table and the
  // learned-data writers still replay the real game.
  const bool counted = b.move_count < kMoves;
  if (counted) ++b.move_count;
  b.move_number_text = two_digits(b.move_count);
  if (cell && b.cell_move_number[static_cast<std::size_t>(*cell)] == "  ")
    b.cell_move_number[static_cast<std::size_t>(*cell)] = b.move_number_text;
  b.last_move_cell = b.move_cell;
  b.last_move_side = b.side;

  draw_board(b, platform);

  if (b.move_count == 1) b.next_first_mover = other_mark(b.side);
  for (std::size_t k = 0; k < kCells; ++k)
    if (b.board_cell[k] != ' ' && b.board_text_cell[k] == '#') b.board_text_cell[k] = b.side[0];
  b.other_side = other_mark(b.side);
  for (std::size_t k = 0; k < kCells; ++k)
    if (b.board_cell[k] != ' ' && b.board_text_swapped_cell[k] == '#') b.board_text_swapped_cell[k] = b.other_side[0];
  b.board_text.assign(b.board_text_cell.begin(), b.board_text_cell.end());
  b.board_text_swapped.assign(b.board_text_swapped_cell.begin(), b.board_text_swapped_cell.end());

  if (counted) {
    const auto entry = static_cast<std::size_t>(b.move_count - 1);
    b.board_text_history[entry] = b.board_text;
    b.board_text_swapped_history[entry] = b.board_text_swapped;
    b.move_cell_history[entry] = b.move_cell;
  }

  build_windows(b);
  // Only the 69 slots on the board can hold four marks; the others are always "".
  for (const Window& w : board_windows()) {
    const std::string& text = b.window_text[static_cast<std::size_t>(w.slot)];
    if (four_of(text, 'O')) b.o_has_four = 1;
    if (four_of(text, 'X')) b.x_has_four = 1;
  }

  for (int column = 0; column < kColumns; ++column)
    for (int row = 1; row <= 5; ++row)
      if (b.board_cell[static_cast<std::size_t>(cell_index(column, row))] != ' ')
        b.playable[static_cast<std::size_t>(cell_index(column, row + 1))] = ' ';

  log_move(game, platform);

  if (b.move_count > 41) b.board_full = 1;
  set_move_done_flag(b, game.flow.game_type);
}

}  // namespace zantrix
