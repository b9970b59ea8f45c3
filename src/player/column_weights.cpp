#include "player/column_weights.hpp"

namespace zantrix {

void add_column_weights(const BoardState& board, TurnTables& tables, Side side) {
  CellScores& score = tables.cell_score[side];
  const char own = mark_of(side);
  for (int k = 0; k < kCells; ++k) {
    const auto cell = static_cast<std::size_t>(k);
    if (board.board_cell[cell] == own) score[cell] += column_weight_of(k);
  }
}

}  // namespace zantrix
