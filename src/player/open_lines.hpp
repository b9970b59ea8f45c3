#pragma once

#include <array>
#include <string_view>

#include "board/board_state.hpp"
#include "player/turn_tables.hpp"

namespace zantrix {

// One cell's place in one window: the window's slot and the cell's position 0..3 in it.
struct CellInWindow {
  int slot;
  int position;
};

// The windows through one cell, in ascending slot order (3 to 13 of them).
struct WindowsThroughCell {
  std::array<CellInWindow, 13> window{};
  int count = 0;
};

// For every cell, the windows through it; 276 cell-window pairs in all.
const std::array<WindowsThroughCell, kCells>& windows_through_cells();

// What a window offers one of its cells: the cell is blank and the other three cells hold
// two pieces of one side and a blank (pieces 2) or three pieces of one side (pieces 3).
// Any other text, or a cell that is not blank, offers nothing (pieces 0).
struct OpenLine {
  char mark = ' ';
  int pieces = 0;
};

OpenLine open_line_at(std::string_view window_text, int position);

// Calls visit(cell, line) for every cell whose avoid flag is clear and every window through it
// that offers it an open line: cells in cell-index order, windows in ascending slot order.
// The window texts must be current (build_windows). The window bonus and the position
// evaluation of the game log both count a cell's open lines this way.
template <typename Visit>
void for_each_open_line(const BoardState& board, const AvoidFlags& avoid, Visit&& visit) {
  const auto& through = windows_through_cells();
  for (int k = 0; k < kCells; ++k) {
    const auto cell = static_cast<std::size_t>(k);
    if (avoid[cell]) continue;
    const WindowsThroughCell& list = through[cell];
    for (int i = 0; i < list.count; ++i) {
      const CellInWindow& place = list.window[static_cast<std::size_t>(i)];
      const OpenLine line = open_line_at(board.window_text[static_cast<std::size_t>(place.slot)], place.position);
      if (line.pieces != 0) visit(k, line);
    }
  }
}

}  // namespace zantrix
