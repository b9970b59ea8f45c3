#include "patterns/builtin_patterns.hpp"

#include "patterns/builtin_pattern_table.hpp"

namespace zantrix {

void score_builtin_patterns(const BoardState& board, TurnTables& tables, Side side) {
  const PatternSums sums = builtin_pattern_sums(side, board.board_text);
  CellScores& scores = tables.cell_score[side];
  for (std::size_t k = 0; k < scores.size(); ++k) scores[k] += sums[k];
}

}  // namespace zantrix
