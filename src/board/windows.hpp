#pragma once

#include <array>

#include "board/board_state.hpp"

namespace zantrix {

enum class WindowFamily { vertical, horizontal, diagonal_up_left, diagonal_up_right };

// A line of four cells on the board, its cells in window order (bottom up; horizontal
// lines from the left; both diagonal families from their lowest cell).
struct Window {
  int slot;
  WindowFamily family;
  std::array<int, 4> cells;
};

inline constexpr int kWindowCount = 69;

// The 69 windows in ascending slot order. Readers that keep the last of several matches
// depend on this order.
const std::array<Window, kWindowCount>& board_windows();

// Rewrites the 69 window entries of window_text from board_cell.
void build_windows(BoardState& board);

}  // namespace zantrix
