#pragma once

#include "board/board_state.hpp"
#include "player/turn_tables.hpp"

namespace zantrix {

// Adds the weight of every built-in table entry whose position equals board.board_text to
// the side's score of the entry's cell.
void score_builtin_patterns(const BoardState& board, TurnTables& tables, Side side);

}  // namespace zantrix
