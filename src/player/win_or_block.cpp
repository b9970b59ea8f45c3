#include "player/win_or_block.hpp"

#include "board/windows.hpp"

namespace zantrix {
namespace {

// Tests every window with every gap position, gap position 1 to 4 outermost and the windows
// in slot order within each; every test runs and the last passing one decides, so a later
// gap position beats an earlier one and, for equal positions, a later slot wins.
std::string last_completing_cell(const BoardState& board, char mark) {
  std::string found;
  for (std::size_t gap = 0; gap < 4; ++gap) {
    std::string pattern(4, mark);
    pattern[gap] = ' ';
    for (const Window& w : board_windows()) {
      if (board.window_text[static_cast<std::size_t>(w.slot)] != pattern) continue;
      const int cell = w.cells[gap];
      if (board.is_legal(cell)) found = cell_label(cell);
    }
  }
  return found;
}

}  // namespace

void find_win_or_block(BoardState& board, FinderFlags& flags, Side side) {
  build_windows(board);
  board.move_cell.clear();
  flags.can_win[side] = 0;
  flags.must_block[side] = 0;

  board.move_cell = last_completing_cell(board, mark_of(side));
  if (!board.move_cell.empty()) {
    flags.can_win[side] = 1;
    return;
  }
  board.move_cell = last_completing_cell(board, mark_of(other(side)));
  if (!board.move_cell.empty()) flags.must_block[side] = 1;
}

}  // namespace zantrix
