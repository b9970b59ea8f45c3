#pragma once

#include <string>

#include "board/board_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The 71-character text line of board row `row` (1 to 6).
std::string board_row_line(const BoardState& board, int row);

// Clears the screen and prints the 20-line board picture; the cursor ends on line 21.
void draw_board(const BoardState& board, Platform& platform);

}  // namespace zantrix
