#include "board/board_drawing.hpp"

#include <array>

namespace zantrix {
namespace {

// A row line is printed piece by piece: for each column its label piece ("A6= ", led by
// ten blanks in column A and two elsewhere), then the cell's mark and move number.
std::array<std::string, 2 * kColumns> row_pieces(const BoardState& board, int row) {
  std::array<std::string, 2 * kColumns> pieces;
  for (int column = 0; column < kColumns; ++column) {
    const int k = cell_index(column, row);
    std::string& label = pieces[static_cast<std::size_t>(2 * column)];
    label.assign(column == 0 ? 10 : 2, ' ');
    label += cell_label(k);
    label += "= ";
    std::string& cell = pieces[static_cast<std::size_t>(2 * column + 1)];
    cell.assign(1, board.board_cell[static_cast<std::size_t>(k)]);
    cell += board.cell_move_number[static_cast<std::size_t>(k)];
  }
  return pieces;
}

void end_line(Platform& platform) { platform.screen_print("", true); }

}  // namespace

std::string board_row_line(const BoardState& board, int row) {
  std::string line;
  for (const std::string& piece : row_pieces(board, row)) line += piece;
  return line;
}

void draw_board(const BoardState& board, Platform& platform) {
  platform.screen_clear();
  for (int row = kRows; row >= 1; --row) {
    end_line(platform);
    end_line(platform);
    for (const std::string& piece : row_pieces(board, row)) {
      platform.screen_fit_line(piece.size());
      platform.screen_print(piece, false);
    }
    end_line(platform);
  }
  end_line(platform);
  end_line(platform);
}

}  // namespace zantrix
