/*
 * Walks the side's stones from the lowest set bit upwards, clearing one per pass, so no stones
 * means no change.
 */
#include "player/column_weights.hpp"

#include <bit>

#include "player/scoring_rules.hpp"

namespace zantrix {

void add_column_weights(const Board& board, Side side, CellScores& scores) {
  for (std::uint64_t own = board.stones(side); own != 0; own &= own - 1) {
    const Cell cell(std::countr_zero(own));
    scores[cell] += column_weight(cell);
  }
}

}  // namespace zantrix
