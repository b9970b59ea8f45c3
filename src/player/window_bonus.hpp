#pragma once

#include "board/board_state.hpp"
#include "player/turn_tables.hpp"

namespace zantrix {

// Rebuilds the windows, then adds bonuses to unflagged empty cells that would join two or
// three pieces of one side in a window.
void add_window_bonus(BoardState& board, TurnTables& tables, Side side);

}  // namespace zantrix
