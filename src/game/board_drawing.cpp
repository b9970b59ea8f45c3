#include "game/board_drawing.hpp"

#include "board/board_rows.hpp"

namespace zantrix {
namespace {

// Ten blanks before column A put the 71-character rows in the middle of the screen.
constexpr std::size_t kColumnAIndent = 10;

void end_line(Platform& platform) { platform.screen_print("", true); }

}  // namespace

void draw_board(const Board& board, Platform& platform) {
  platform.screen_clear();
  for (int row = kRows; row >= 1; --row) {
    end_line(platform);
    end_line(platform);
    platform.screen_print(board_row_text(board, row, kColumnAIndent), true);
  }
  end_line(platform);
  end_line(platform);
}

}  // namespace zantrix
