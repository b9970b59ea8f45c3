#pragma once

#include "board/board_state.hpp"
#include "player/turn_tables.hpp"

namespace zantrix {

// Sets board.move_cell to a cell that completes four for `side` (can_win), else to one that
// blocks the opponent's four (must_block), else to "".
void find_win_or_block(BoardState& board, FinderFlags& flags, Side side);

}  // namespace zantrix
