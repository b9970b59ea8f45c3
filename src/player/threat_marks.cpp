/*
 * Both entry points run one pass over kLines and differ only in the line families they admit.
 * Penalties add up and flags are only ever set, so the second pass keeps the marks of the first.
 */
#include "player/threat_marks.hpp"

#include <bit>

#include "player/scoring_rules.hpp"

namespace zantrix {
namespace {

template <typename InFamily>
void mark_under_threats(const Board& board, Side side, CellScores& scores, AvoidFlags& avoid, InFamily in_family) {
  for (const Line& line : kLines) {
    if (!in_family(line.family)) continue;
    for (const Side owner : kBothSides) {
      const std::uint64_t three = line.mask & board.stones(owner);
      if (std::popcount(three) != 3) continue;
      // Three of the line's four bits are taken out, so exactly one is left.
      const Cell gap(std::countr_zero(line.mask & ~three));
      // The other side may hold the gap. A gap in row 1 has nothing below it: D1 is 18, and 17
      // would be C6.
      if (!board.is_empty(gap) || gap.row() == 1) continue;
      const Cell below(gap.index() - 1);
      scores[below] += owner == side ? kOwnThreatPenalty : kFoeThreatPenalty;
      avoid[below] = true;
    }
  }
}

}  // namespace

void mark_under_horizontal_threats(const Board& board, Side side, CellScores& scores, AvoidFlags& avoid) {
  mark_under_threats(board, side, scores, avoid, [](LineFamily f) { return f == LineFamily::horizontal; });
}

void mark_under_diagonal_threats(const Board& board, Side side, CellScores& scores, AvoidFlags& avoid) {
  mark_under_threats(board, side, scores, avoid,
                     [](LineFamily f) { return f == LineFamily::rising_left || f == LineFamily::rising_right; });
}

}  // namespace zantrix
