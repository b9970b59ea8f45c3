#include "patterns/builtin_patterns.hpp"

#include "patterns/builtin_pattern_table.hpp"

namespace zantrix {

void add_builtin_pattern_scores(const Board& board, Side side, CellScores& scores) {
  const PatternSums sums = builtin_pattern_sums(side, board);
  for (const Cell cell : kAllCells) scores[cell] += sums[cell];
}

}  // namespace zantrix
