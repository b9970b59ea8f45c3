#pragma once

#include "board/board.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Clears the screen and prints the 20-line board picture: two empty lines before each row
// from row 6 down to row 1, and two after the last; the cursor ends on line 21.
void draw_board(const Board& board, Platform& platform);

}  // namespace zantrix
