#include "board/board_drawing.hpp"

#include <array>
#include <string_view>

namespace zantrix {
namespace {

// The label piece of each cell: ten blanks in column A and two elsewhere, then "A6= ".
const std::array<std::string, kCells>& label_pieces() {
  static const std::array<std::string, kCells> pieces = [] {
    std::array<std::string, kCells> out;
    for (int k = 0; k < kCells; ++k)
      out[static_cast<std::size_t>(k)] = std::string(column_of(k) == 0 ? 10 : 2, ' ') + cell_label(k) + "= ";
    return out;
  }();
  return pieces;
}

// The cell's mark and move number, three characters.
struct CellText {
  std::array<char, 3> chars;
  std::string_view view() const { return {chars.data(), chars.size()}; }
};

CellText cell_text(const BoardState& board, int k) {
  const auto i = static_cast<std::size_t>(k);
  const std::string& number = board.cell_move_number[i];
  return {{board.board_cell[i], number.size() > 0 ? number[0] : ' ', number.size() > 1 ? number[1] : ' '}};
}

// Hands the fourteen pieces of a row line to `use` in order: for each column its label
// piece, then its cell text.
template <typename Use>
void for_each_piece(const BoardState& board, int row, Use use) {
  for (int column = 0; column < kColumns; ++column) {
    const int k = cell_index(column, row);
    use(std::string_view{label_pieces()[static_cast<std::size_t>(k)]});
    const CellText cell = cell_text(board, k);
    use(cell.view());
  }
}

void end_line(Platform& platform) { platform.screen_print("", true); }

}  // namespace

std::string board_row_line(const BoardState& board, int row) {
  std::string line;
  for_each_piece(board, row, [&](std::string_view piece) { line += piece; });
  return line;
}

void draw_board(const BoardState& board, Platform& platform) {
  platform.screen_clear();
  for (int row = kRows; row >= 1; --row) {
    end_line(platform);
    end_line(platform);
    for_each_piece(board, row, [&](std::string_view piece) {
      platform.screen_fit_line(piece.size());
      platform.screen_print(piece, false);
    });
    end_line(platform);
  }
  end_line(platform);
  end_line(platform);
}

}  // namespace zantrix
