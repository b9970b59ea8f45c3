/*
 * Renders one board row as text, recomputing the move numbers from the move list on every call.
 */
#include "board/board_rows.hpp"

#include "board/number_text.hpp"

namespace zantrix {

std::string board_row_text(const Board& board, int row, std::size_t column_a_indent) {
  const PerCell<int> numbers = board.move_numbers();
  std::string line;
  for (int column = 0; column < kColumns; ++column) {
    const Cell cell = Cell::at(column, row);
    line.append(column == 0 ? column_a_indent : 2, ' ');
    line += cell.label();
    line += "= ";
    if (const std::optional<Side> side = board.owner(cell)) {
      line += mark_of(*side);
      line += decimal_text(numbers[cell], 2);
    } else {
      // Three blanks take the width of a mark and two digits, so later columns stay aligned.
      line += "   ";
    }
  }
  return line;
}

}  // namespace zantrix
