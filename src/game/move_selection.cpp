#include "game/move_selection.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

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

// The draws behind the selection. Seeding keeps the generator's low byte and sets the rest
// from the clock, and the next low byte depends on the low byte alone. So within one clock
// step the column drawn is a function of the low byte, which runs through one fixed cycle
// of all 256 values, one step per draw.
constexpr int kCycleLength = 256;

constexpr std::array<std::uint8_t, kCycleLength> low_byte_cycle() {
  std::array<std::uint8_t, kCycleLength> cycle{};
  std::uint32_t low = 0;
  for (std::uint8_t& at : cycle) {
    at = static_cast<std::uint8_t>(low);
    low = RandomGenerator::step(low) & 0xFFu;
  }
  return cycle;
}
constexpr std::array<std::uint8_t, kCycleLength> kLowByteAt = low_byte_cycle();

constexpr std::array<std::uint8_t, kCycleLength> cycle_positions() {
  std::array<std::uint8_t, kCycleLength> position{};
  for (int p = 0; p < kCycleLength; ++p)
    position[kLowByteAt[static_cast<std::size_t>(p)]] = static_cast<std::uint8_t>(p);
  return position;
}
constexpr std::array<std::uint8_t, kCycleLength> kPositionOf = cycle_positions();

constexpr bool visits_every_low_byte() {
  for (int p = 0; p < kCycleLength; ++p)
    if (kPositionOf[kLowByteAt[static_cast<std::size_t>(p)]] != p) return false;
  return true;
}
static_assert(visits_every_low_byte(), "the low byte runs through all 256 values before it repeats");

// Every clock step draws column A somewhere in its cycle, at least kFewestADrawsPerCycle
// times. The step is affine, so the 256 states that one clock step's draws land on are
// step(high << 8) - kStride * low (mod 2^24) for the low bytes 0 to 255: points kStride
// apart on the circle of 2^24 states, spanning 255 strides. Column A is drawn from the
// states below kFirstStateNotA, an arc of the circle. Each copy of that arc lying wholly
// within the span holds at least kFirstStateNotA / kStride of the points, and the span
// holds at least (span - arc) / 2^24 whole copies, wherever it starts.
constexpr std::uint32_t kStates = 1u << 24;
constexpr std::uint32_t kStride = (RandomGenerator::step(0) - RandomGenerator::step(1)) % kStates;

constexpr std::uint32_t first_state_not_drawing_a() {
  // The column drawn never falls as the state grows: search for where it leaves A.
  std::uint32_t below = 0;
  std::uint32_t above = kStates;
  while (below < above) {
    const std::uint32_t middle = below + (above - below) / 2;
    if (choice_from_draw(RandomGenerator::draw_at(middle), kColumns) == 1)
      below = middle + 1;
    else
      above = middle;
  }
  return below;
}
constexpr std::uint32_t kFirstStateNotA = first_state_not_drawing_a();
constexpr std::int64_t kFewestADrawsPerCycle =
    (std::int64_t{kCycleLength - 1} * kStride - kFirstStateNotA) / kStates * (kFirstStateNotA / kStride);
static_assert(kFewestADrawsPerCycle >= 1, "every clock step's cycle of draws holds column A");

// The columns drawn around the cycle for one clock step, and where column A comes.
struct CycleTable {
  std::uint32_t high = 0;  // bits 8 to 23 of the seeded state
  bool built = false;
  std::array<std::uint8_t, kCycleLength> column_at{};  // 0 for A
  std::array<std::uint8_t, kCycleLength> a_positions{};
  int a_count = 0;                                        // at least kFewestADrawsPerCycle once built
  std::array<std::uint8_t, kCycleLength + 1> a_before{};  // column-A positions before p

  void build(std::uint32_t seeded_high) {
    high = seeded_high;
    built = true;
    a_count = 0;
    for (int p = 0; p < kCycleLength; ++p) {
      RandomGenerator generator{(high << 8) | kLowByteAt[static_cast<std::size_t>(p)]};
      const auto column = static_cast<std::uint8_t>(generator.choose(kColumns) - 1);
      column_at[static_cast<std::size_t>(p)] = column;
      a_before[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(a_count);
      if (column == 0) a_positions[static_cast<std::size_t>(a_count++)] = static_cast<std::uint8_t>(p);
    }
    a_before[kCycleLength] = static_cast<std::uint8_t>(a_count);
  }

  // Draws from cycle position `from` up to and including the m-th draw of column A (m >= 1).
  // The cycle holds column A for every clock step (kFewestADrawsPerCycle), so a_count is
  // never 0 and the m-th draw of A always comes.
  std::int64_t draws_through_a(int from, std::int64_t m) const {
    const std::int64_t index = a_before[static_cast<std::size_t>(from)] + m - 1;
    const std::int64_t whole_cycles = index / a_count;
    const int at = a_positions[static_cast<std::size_t>(index % a_count)];
    return whole_cycles * kCycleLength + at - from + 1;
  }
};

// Bits 8 to 23 that seeding from `timer` gives, whatever the low byte.
std::uint32_t seeded_high(double timer) {
  RandomGenerator generator{0};
  generator.seed(timer);
  return generator.state >> 8;
}

// The table for a clock step, built again only when the step changes.
const CycleTable& cycle_table(std::uint32_t high) {
  thread_local CycleTable table;
  if (!table.built || table.high != high) table.build(high);
  return table;
}

// How many lowerings by 1, each rounded as the double subtraction rounds, the threshold
// takes until `best` beats it, and where it ends. Whole thresholds within 2^53 step
// exactly; any other is lowered one step at a time (only hand-edited scores make one, and
// the skipped descent bounds the steps).
struct Descent {
  std::int64_t lowerings = 0;
  double threshold = 0;
};

Descent descent_until_beaten(double threshold, double best) {
  if (best > threshold) return {0, threshold};
  constexpr double kExact = 9007199254740992.0;  // 2^53
  if (threshold == std::floor(threshold) && std::fabs(threshold) <= kExact && std::ceil(best) - 1 >= -kExact) {
    // The whole numbers below `best`: the highest is ceil(best) - 1.
    const double last = std::ceil(best) - 1;
    return {static_cast<std::int64_t>(threshold) - static_cast<std::int64_t>(last), last};
  }
  Descent descent{0, threshold};
  while (!(best > descent.threshold)) {
    const double lower = descent.threshold - 1;
    // A threshold that a step no longer lowers would hold the draws for ever; go where the
    // skipped descent goes.
    if (lower == descent.threshold) return {descent.lowerings, skip_fruitless_descent(lower, best)};
    descent.threshold = lower;
    ++descent.lowerings;
  }
  return descent;
}

// What the passes look at: each column's candidate (its lowest empty cell) with its score,
// and the threshold after the descent that no pass could stop has been skipped.
struct SelectionPasses {
  struct Candidate {
    std::optional<Cell> cell;  // none: the column is full
    double score = 0;
  };
  std::array<Candidate, kColumns> candidates{};
  // The best candidate score from each column to G; a pass from column c finds a cell
  // exactly when best_from[c] beats the threshold.
  std::array<double, kColumns + 1> best_from{};
  double threshold = 0;

  // The cell a pass from `start` (0 for A) chooses at `threshold`, if any.
  std::optional<Cell> pass(int start, double at_threshold) const;
};

std::optional<Cell> SelectionPasses::pass(int start, double at_threshold) const {
  if (!(best_from[static_cast<std::size_t>(start)] > at_threshold)) return std::nullopt;
  for (int column = start;; ++column) {
    const Candidate& c = candidates[static_cast<std::size_t>(column)];
    if (c.cell && c.score > at_threshold) return c.cell;
  }
}

// The threshold select_move starts from.
double starting_threshold(const CellScores& scores) {
  double threshold = 0;
  for (const double score : scores)
    if (ordered(score) > threshold) threshold = ordered(score);
  return threshold - 1;
}

// None when every column is full.
std::optional<SelectionPasses> selection_passes(const Board& board, const CellScores& scores, double threshold) {
  SelectionPasses passes;
  // A column holds at most one candidate, its lowest empty cell, so a pass only needs each
  // column's candidate and score; the bottom-up scan inside a column never decides anything.
  std::optional<double> best;
  for (int column = 0; column < kColumns; ++column) {
    if (const std::optional<Cell> cell = board.lowest_free(column)) {
      const double score = ordered(scores[*cell]);
      passes.candidates[static_cast<std::size_t>(column)] = {cell, score};
      if (!best || score > *best) best = score;
    }
  }
  // The callers only select while the game is on, so some column has room; should that ever
  // fail, no cell is chosen rather than passes run for ever.
  if (!best) return std::nullopt;
  passes.threshold = skip_fruitless_descent(threshold, *best);
  passes.best_from[kColumns] = -std::numeric_limits<double>::infinity();
  for (int column = kColumns - 1; column >= 0; --column) {
    const SelectionPasses::Candidate& c = passes.candidates[static_cast<std::size_t>(column)];
    const double here = c.cell ? c.score : -std::numeric_limits<double>::infinity();
    passes.best_from[static_cast<std::size_t>(column)] =
        std::max(here, passes.best_from[static_cast<std::size_t>(column) + 1]);
  }
  return passes;
}

}  // namespace

std::optional<Selection> select_move(const Board& board, const CellScores& scores, RandomSource& source) {
  return select_move_from(board, scores, starting_threshold(scores), source);
}

std::optional<Selection> select_move_from(const Board& board, const CellScores& scores, double threshold,
                                          RandomSource& source) {
  const std::optional<SelectionPasses> passes = selection_passes(board, scores, threshold);
  if (!passes) return std::nullopt;
  const std::uint32_t high = seeded_high(source.timer_seconds());
  const CycleTable& table = cycle_table(high);

  // The threshold drops only after a fruitless pass from A, as only such a pass covers all
  // seven columns, and A has the best candidate, so no pass finds a cell before the drop
  // that brings the threshold below it: skip the draws up to that drop.
  const Descent descent = descent_until_beaten(passes->threshold, passes->best_from[0]);
  int position = kPositionOf[source.random().state & 0xFFu];
  std::int64_t draws = 0;
  if (descent.lowerings > 0) {
    draws = table.draws_through_a(position, descent.lowerings);
    position = static_cast<int>((position + draws) % kCycleLength);
  }
  // From there the next draw of A succeeds, so at most one gap between two draws of A is
  // left to go one draw at a time.
  for (;;) {
    const int start = table.column_at[static_cast<std::size_t>(position)];
    ++draws;
    if (const std::optional<Cell> cell = passes->pass(start, descent.threshold)) {
      RandomGenerator& generator = source.random();
      generator.state = (high << 8) | kLowByteAt[static_cast<std::size_t>(position)];
      generator.next();
      return Selection{*cell, descent.threshold, draws};
    }
    position = (position + 1) % kCycleLength;
  }
}

}  // namespace zantrix
