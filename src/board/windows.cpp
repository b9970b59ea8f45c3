#include "board/windows.hpp"

#include <algorithm>
#include <vector>

namespace zantrix {
namespace {

struct Candidate {
  int column;  // A = 0; may lie beyond the board
  int row;     // 1 at the bottom; may lie beyond the board
};

bool on_board(int column, int row) { return column >= 0 && column < kColumns && row >= 1 && row <= kRows; }

// Adds the window that starts at (column, row) and steps by (dc, dr), when all four cells lie
// on the board.
void add_if_on_board(std::vector<Window>& out, int slot, WindowFamily family, int column, int row, int dc, int dr) {
  Window w{slot, family, {}};
  for (int i = 0; i < 4; ++i) {
    const int c = column + i * dc;
    const int r = row + i * dr;
    if (!on_board(c, r)) return;
    w.cells[static_cast<std::size_t>(i)] = cell_index(c, r);
  }
  out.push_back(w);
}

// Both diagonal families number a 5 by 5 grid of candidate start cells along its
// anti-diagonals; `key` gives the sort key, ties go by ascending row.
template <typename Key>
std::vector<Candidate> sorted_candidates(int first_column, Key key) {
  std::vector<Candidate> grid;
  for (int c = first_column; c < first_column + 5; ++c)
    for (int r = 1; r <= 5; ++r) grid.push_back({c, r});
  std::stable_sort(grid.begin(), grid.end(), [&](const Candidate& a, const Candidate& b) {
    if (key(a) != key(b)) return key(a) < key(b);
    return a.row < b.row;
  });
  return grid;
}

std::array<Window, kWindowCount> make_windows() {
  std::vector<Window> all;
  for (int n = 0; n < 8; ++n)
    for (int r = 1; r <= 5; ++r) add_if_on_board(all, 5 * n + (r - 1), WindowFamily::vertical, n, r, 0, 1);
  for (int r = 1; r <= 8; ++r)
    for (int n = 0; n < 5; ++n) add_if_on_board(all, 40 + 5 * (r - 1) + n, WindowFamily::horizontal, n, r, 1, 0);
  const auto up_left = sorted_candidates(3, [](const Candidate& c) { return c.column + c.row; });
  for (int place = 0; place < 25; ++place) {
    const Candidate& c = up_left[static_cast<std::size_t>(place)];
    add_if_on_board(all, 80 + place, WindowFamily::diagonal_up_left, c.column, c.row, -1, 1);
  }
  // Sorted by column - row descending, that is by row - column ascending.
  const auto up_right = sorted_candidates(0, [](const Candidate& c) { return c.row - c.column; });
  for (int place = 0; place < 25; ++place) {
    const Candidate& c = up_right[static_cast<std::size_t>(place)];
    add_if_on_board(all, 105 + place, WindowFamily::diagonal_up_right, c.column, c.row, 1, 1);
  }
  std::array<Window, kWindowCount> result{};
  std::copy_n(all.begin(), kWindowCount, result.begin());
  return result;
}

}  // namespace

const std::array<Window, kWindowCount>& board_windows() {
  static const std::array<Window, kWindowCount> windows = make_windows();
  return windows;
}

void build_windows(BoardState& board) {
  for (const Window& w : board_windows()) {
    std::string& text = board.window_text[static_cast<std::size_t>(w.slot)];
    text.resize(4);
    for (std::size_t i = 0; i < 4; ++i) text[i] = board.board_cell[static_cast<std::size_t>(w.cells[i])];
  }
}

}  // namespace zantrix
