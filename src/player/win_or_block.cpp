#include "player/win_or_block.hpp"

#include "board/windows.hpp"

namespace zantrix {

void find_win_or_block(BoardState& board, FinderFlags& flags, Side side) {
  build_windows(board);
  board.move_cell.clear();
  flags.can_win[side] = 0;
  flags.must_block[side] = 0;
}

}  // namespace zantrix
