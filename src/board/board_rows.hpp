#pragma once

#include <cstddef>
#include <string>

#include "board/board.hpp"

namespace zantrix {

// A row of the board as the drawing and the board log show it: for each column A to G a
// blank indent (`column_a_indent` blanks before A, two before the others), the cell's
// label and "= ", then its mark and two-digit move number, or three blanks when empty:
// "     A1= X01  B1=      C1= O02 ...".
std::string board_row_text(const Board& board, int row, std::size_t column_a_indent);

}  // namespace zantrix
