#include "board/board_drawing.hpp"

namespace zantrix {
namespace {

std::string label_piece(int column, int row) {
  std::string piece(column == 0 ? 10 : 2, ' ');
  piece += cell_label(cell_index(column, row));
  piece += "= ";
  return piece;
}

std::string cell_text(const BoardState& board, int k) {
  const auto i = static_cast<std::size_t>(k);
  std::string text(1, board.board_cell[i]);
  text += board.cell_move_number[i];
  return text;
}

}  // namespace

std::string board_row_line(const BoardState& board, int row) {
  std::string line;
  for (int column = 0; column < kColumns; ++column) line += label_piece(column, row) + cell_text(board, cell_index(column, row));
  return line;
}

void draw_board(const BoardState& board, Platform& platform) {
  platform.screen_clear();
  for (int row = kRows; row >= 1; --row) {
    platform.screen_print("", true);
    platform.screen_print("", true);
    for (int column = 0; column < kColumns; ++column) {
      for (const std::string& piece : {label_piece(column, row), cell_text(board, cell_index(column, row))}) {
        platform.screen_fit_line(piece.size());
        platform.screen_print(piece, false);
      }
    }
    platform.screen_print("", true);
  }
  platform.screen_print("", true);
  platform.screen_print("", true);
}

}  // namespace zantrix
