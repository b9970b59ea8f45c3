#include "patterns/builtin_patterns.hpp"

#include "patterns/position_key.hpp"

namespace zantrix {

void add_builtin_pattern_scores(const Board& board, Side side, CellScores& scores) {
  const PatternSums sums = builtin_pattern_sums(side, board);
  for (const Cell cell : kAllCells) scores[cell] += sums[cell];
}

PatternSums builtin_pattern_sums(Side side, const Board& board) {
  // Exchanging the board once matches the same entries as exchanging every pattern.
  return lookup_pattern_sums(builtin_summed_patterns(),
                             position_key(board, side == Side::X ? Marks::as_played : Marks::exchanged));
}

}  // namespace zantrix
