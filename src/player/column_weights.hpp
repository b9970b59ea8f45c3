#pragma once

#include "board/board_state.hpp"
#include "player/turn_tables.hpp"

namespace zantrix {

// Adds the column weight to the side's score of every cell it already holds.
void add_column_weights(const BoardState& board, TurnTables& tables, Side side);

}  // namespace zantrix
