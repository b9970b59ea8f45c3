#include "support/literal_move_selection.hpp"

#include "game/computer_choice.hpp"

namespace zantrix {

std::optional<Selection> literal_select_move(const Board& board, const CellScores& scores, RandomSource& source) {
  return literal_select_move_from(board, scores, starting_threshold(scores), source);
}

std::optional<Selection> literal_select_move_from(const Board& board, const CellScores& scores, double threshold,
                                                  RandomSource& source) {
  const std::optional<SelectionPasses> passes = selection_passes(board, scores, threshold);
  if (!passes) return std::nullopt;
  double at = passes->threshold;
  constexpr unsigned kAllColumns = (1u << kColumns) - 1;
  unsigned scanned = 0;
  std::int64_t draws = 0;
  for (;;) {
    if (scanned == kAllColumns) scanned = 0;
    const int start = random_choice(source, kColumns) - 1;
    ++draws;
    if (const std::optional<Cell> cell = passes->pass(start, at)) return Selection{*cell, at, draws};
    scanned |= kAllColumns & ~((1u << start) - 1);  // columns start to G
    if (scanned == kAllColumns) at -= 1;
  }
}

}  // namespace zantrix
