#pragma once

#include "board/board_state.hpp"
#include "player/turn_tables.hpp"

namespace zantrix {

// Penalises and flags the cells directly below the gap of a horizontal three (rows 2 to 6).
void mark_under_horizontal_threats(const BoardState& board, TurnTables& tables, Side side);
// The same over the 24 diagonal windows; a gap in row 1 has no cell below it.
void mark_under_diagonal_threats(const BoardState& board, TurnTables& tables, Side side);

}  // namespace zantrix
