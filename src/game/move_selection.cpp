#include "game/move_selection.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "game/random_choice.hpp"

namespace zantrix {
namespace {

// Non-finite scores can only come from a hand-edited learned-data file. Reading NaN as the
// lowest and infinities as the extreme finite values keeps every comparison ordered, so the
// selection still ends.
double ordered(double score) {
  if (std::isnan(score)) return std::numeric_limits<double>::lowest();
  if (std::isinf(score)) return score > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
  return score;
}

// A column holds at most one candidate, its lowest empty cell, so a pass only needs each
// column's candidate and score; the bottom-up scan inside a column never decides anything.
struct Candidate {
  std::optional<Cell> cell;  // none: the column is full
  double score = 0;
};

std::array<Candidate, kColumns> column_candidates(const Board& board, const CellScores& scores) {
  std::array<Candidate, kColumns> candidates{};
  for (int column = 0; column < kColumns; ++column)
    if (const std::optional<Cell> cell = board.lowest_free(column))
      candidates[static_cast<std::size_t>(column)] = {cell, ordered(scores[*cell])};
  return candidates;
}

std::optional<double> best_candidate_score(const std::array<Candidate, kColumns>& candidates) {
  std::optional<double> best;
  for (const Candidate& c : candidates)
    if (c.cell && (!best || c.score > *best)) best = c.score;
  return best;
}

// When the descent to the best candidate would take more steps than kMaxThresholdSteps, or a
// step of 1 no longer changes the threshold, every pass until then would be fruitless:
// go straight to the first threshold at which a candidate qualifies.
double skip_fruitless_descent(double threshold, double best) {
  if (best > threshold) return threshold;
  const double gap = threshold - best;
  const double steps = std::floor(gap) + 1;  // lowerings until best > threshold
  if (steps <= kMaxThresholdSteps && threshold - 1 != threshold) return threshold;
  // Where threshold - steps lands, computed without the cancellation of huge values.
  const double target = best - 1 + (gap - std::floor(gap));
  if (best > target) return target;
  return std::nextafter(best, -std::numeric_limits<double>::infinity());
}

}  // namespace

std::optional<Selection> select_move(const Board& board, const CellScores& scores, Platform& platform) {
  double threshold = 0;
  for (const double score : scores)
    if (ordered(score) > threshold) threshold = ordered(score);
  threshold -= 1;

  const std::array<Candidate, kColumns> candidates = column_candidates(board, scores);
  const std::optional<double> best = best_candidate_score(candidates);
  // The callers only select while the game is on, so some column has room; should that ever
  // fail, no cell is chosen rather than passes run for ever.
  if (!best) return std::nullopt;
  threshold = skip_fruitless_descent(threshold, *best);

  // A pass from column `start` finds a cell exactly when the best candidate from `start`
  // to G beats the threshold; a fruitless pass only marks its columns.
  std::array<double, kColumns + 1> best_from{};
  best_from[kColumns] = -std::numeric_limits<double>::infinity();
  for (int column = kColumns - 1; column >= 0; --column) {
    const Candidate& c = candidates[static_cast<std::size_t>(column)];
    const double here = c.cell ? c.score : -std::numeric_limits<double>::infinity();
    best_from[static_cast<std::size_t>(column)] = std::max(here, best_from[static_cast<std::size_t>(column) + 1]);
  }
  constexpr unsigned kAllColumns = (1u << kColumns) - 1;
  unsigned scanned = 0;
  for (;;) {
    if (scanned == kAllColumns) scanned = 0;
    const int start = random_choice(platform, kColumns) - 1;
    if (best_from[static_cast<std::size_t>(start)] > threshold) {
      for (int column = start;; ++column) {
        const Candidate& c = candidates[static_cast<std::size_t>(column)];
        if (c.cell && c.score > threshold) return Selection{*c.cell, threshold};
      }
    }
    scanned |= kAllColumns & ~((1u << start) - 1);  // columns start to G
    if (scanned == kAllColumns) threshold -= 1;
  }
}

}  // namespace zantrix
