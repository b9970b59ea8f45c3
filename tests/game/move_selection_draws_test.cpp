#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/move_selection.hpp"
#include "platform/time_of_day.hpp"
#include "support/literal_move_selection.hpp"

namespace zantrix {
namespace {

// A clock held in one step for the whole selection, counting how often it is read.
class HeldClock : public RandomSource {
 public:
  HeldClock(double timer, std::uint32_t state) : timer_(timer) { random_.state = state; }
  double timer_seconds() override {
    ++reads;
    return timer_;
  }
  int reads = 0;

 private:
  double timer_;
};

struct Drawn {
  std::optional<Selection> selection;
  std::uint32_t state = 0;
  int clock_reads = 0;
};

std::string describe(const Drawn& d) {
  if (!d.selection) return "none, state " + std::to_string(d.state);
  char threshold[64];
  std::snprintf(threshold, sizeof threshold, "%a", d.selection->threshold);
  return d.selection->cell.label() + " threshold " + threshold + " draws " + std::to_string(d.selection->draws) +
         " state " + std::to_string(d.state);
}

bool same(const Drawn& a, const Drawn& b) {
  if (a.state != b.state || a.selection.has_value() != b.selection.has_value()) return false;
  if (!a.selection) return true;
  return a.selection->cell == b.selection->cell && a.selection->draws == b.selection->draws &&
         std::bit_cast<std::uint64_t>(a.selection->threshold) == std::bit_cast<std::uint64_t>(b.selection->threshold);
}

// The starting threshold as the game takes it: the board's maximum, or 0 when every score
// is lower, less 1.
double threshold_of(const CellScores& scores) {
  double maximum = 0;
  for (const double score : scores) maximum = std::max(maximum, score);
  return maximum - 1;
}

// Whether the rule drawn one pass at a time ends and select_move takes it step by step:
// every score and the threshold finite, and the best candidate beaten after at most
// kMaxThresholdSteps lowerings, each of which lowers the threshold. Beyond that select_move
// skips the descent, which the tests of move_selection_test.cpp and the skipped descents
// below hold to the rule's outcome instead.
bool descends_step_by_step(const Board& board, const CellScores& scores, std::optional<double> threshold) {
  for (const double score : scores)
    if (!std::isfinite(score)) return false;
  double at = threshold ? *threshold : threshold_of(scores);
  if (!std::isfinite(at)) return false;
  double best = -std::numeric_limits<double>::infinity();
  for (int column = 0; column < kColumns; ++column)
    if (const std::optional<Cell> cell = board.lowest_free(column)) best = std::max(best, scores[*cell]);
  for (double lowerings = 0; !(best > at); ++lowerings) {
    if (lowerings == kMaxThresholdSteps || at - 1 == at) return false;
    at -= 1;
  }
  return true;
}

// One selection by both ways from the same generator state and clock; `threshold` none
// starts from the board's maximum as the game does.
void expect_same_selection(const Board& board, const CellScores& scores, std::optional<double> threshold, double timer,
                           std::uint32_t state, const std::string& label) {
  HeldClock fast_clock(timer, state);
  HeldClock literal_clock(timer, state);
  Drawn fast, literal;
  fast.selection =
      threshold ? select_move_from(board, scores, *threshold, fast_clock) : select_move(board, scores, fast_clock);
  literal.selection = threshold ? literal_select_move_from(board, scores, *threshold, literal_clock)
                                : literal_select_move(board, scores, literal_clock);
  fast.state = fast_clock.random().state;
  literal.state = literal_clock.random().state;
  EXPECT_TRUE(same(fast, literal)) << label << "\n fast:    " << describe(fast) << "\n literal: " << describe(literal);
  EXPECT_LE(fast_clock.reads, 1) << label;
}

Board random_board(std::mt19937& random, int moves) {
  Board board;
  Side side = Side::X;
  for (int i = 0; i < moves && !board.is_full(); ++i) {
    std::optional<Cell> cell;
    while (!cell) cell = board.lowest_free(static_cast<int>(random() % kColumns));
    board.play(*cell, side);
    side = other(side);
  }
  return board;
}

// A board with only column `open` free, its lowest cell at row `height` + 1.
Board board_with_one_open_column(int open) {
  Board board;
  Side side = Side::X;
  for (int column = 0; column < kColumns; ++column) {
    if (column == open) continue;
    for (int row = 1; row <= kRows; ++row) {
      board.play(Cell::at(column, row), side);
      side = other(side);
    }
  }
  return board;
}

constexpr double kTwo53 = 9007199254740992.0;

// The kinds of score that a cell can carry: the game's own whole numbers with their ties,
// learned scores piled on cells far above the others, what hand-edited learned files can
// hold, and a board where every score is at most 0.
double random_score(std::mt19937& random, int kind) {
  std::uniform_int_distribution<int> small(-20, 120);
  switch (kind) {
    case 0:
      return small(random);  // many ties
    case 1:
      return (random() % 4 == 0) ? std::uniform_int_distribution<int>(0, 3000)(random) : small(random);
    case 2:
      return std::uniform_real_distribution<double>(-3, 40)(random);  // fractional
    case 3: {
      // Those that keep the descent step by step when they stand where they do; a huge
      // one above every candidate makes the round one that is left out.
      const double extremes[] = {
          -1e300, std::numeric_limits<double>::lowest(),    kTwo53, kTwo53 + 2, kTwo53 - 1, 0.25, -0.75,
          2e4,    std::numeric_limits<double>::denorm_min()};
      return (random() % 3 == 0) ? extremes[random() % std::size(extremes)] : small(random);
    }
    case 4:
      return std::uniform_real_distribution<double>(-2000, 2000)(random);
    default:
      return std::uniform_int_distribution<int>(-30, 0)(random);  // the maximum taken is 0
  }
}

double random_timer(std::mt19937& random) {
  if (random() % 4 == 0) return std::uniform_real_distribution<double>(-1e9, 1e9)(random);  // any double
  return timer_from_seconds(std::uniform_real_distribution<double>(0, 86400)(random));
}

TEST(SelectionWithoutSingleDraws, MatchesTheDrawsMadeOneByOne) {
  std::mt19937 random(20240611);
  int compared = 0;
  for (int round = 0; round < 4000; ++round) {
    const int kind = round % 6;
    const Board board = random_board(random, static_cast<int>(random() % 40));
    CellScores scores;
    for (double& s : scores) s = random_score(random, kind);
    const double timer = random_timer(random);
    const std::uint32_t state = random() & 0xFFFFFFu;
    if (!descends_step_by_step(board, scores, std::nullopt)) continue;
    ++compared;
    expect_same_selection(board, scores, std::nullopt, timer, state,
                          "round " + std::to_string(round) + " kind " + std::to_string(kind));
  }
  EXPECT_GT(compared, 3500);
}

TEST(SelectionWithoutSingleDraws, MatchesOnEveryClockStepOfTheDay) {
  // Every clock step seeds its own cycle of columns; the same score table over all of them.
  std::mt19937 seeded(7);
  const Board board = random_board(seeded, 9);
  CellScores scores;
  scores.fill(3);
  scores[Cell::at(3, 6)] = 150;  // unplayable: a long descent first
  scores[Cell::at(1, 1)] = 12;
  for (int step = 0; step < 18.2 * 86400; step += 101)
    expect_same_selection(board, scores, std::nullopt, step / kTimerTicksPerSecond,
                          (static_cast<std::uint32_t>(step) * 2654435761u) & 0xFFFFFFu, "step " + std::to_string(step));
}

TEST(SelectionWithoutSingleDraws, MatchesAtTheEdgesOfALoweredThreshold) {
  std::mt19937 random(99);
  const double down = -std::numeric_limits<double>::infinity();
  const double up = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double threshold;
    double best;
  };
  std::vector<Case> cases{
      {"at the threshold after 37 lowerings", 100, 63},
      {"one ulp above it", 100, std::nextafter(63.0, up)},
      {"one ulp below it", 100, std::nextafter(63.0, down)},
      {"a fractional threshold over zero", 40.3, 2.3},
      {"a fractional threshold into the negatives", 0.3, -4.7},
      {"at a fractional lowered threshold", 10.25, 0.25},
      {"one ulp beside a rounded one", 0.1, std::nextafter(0.1 - 1 - 1, up)},
      {"a threshold where a step lowers by 2", kTwo53 + 2, kTwo53 - 5},
      {"the last exact whole threshold", kTwo53, kTwo53 - 3},
  };
  for (const Case& c : cases) {
    for (int open = -1; open < kColumns; ++open) {
      // All columns open, or only one: the best candidate sits in each column in turn.
      const Board board = open < 0 ? Board{} : board_with_one_open_column(open);
      for (int best_column = 0; best_column < kColumns; ++best_column) {
        if (open >= 0 && best_column != open) continue;
        CellScores scores;
        scores.fill(std::min(c.best, 0.0) - 50);
        scores[*board.lowest_free(best_column)] = c.best;
        if (best_column + 1 < kColumns && open < 0) scores[Cell::at(best_column + 1, 1)] = c.best;  // a tie
        ASSERT_TRUE(descends_step_by_step(board, scores, c.threshold)) << c.what;
        for (int i = 0; i < 5; ++i)
          expect_same_selection(board, scores, c.threshold, random_timer(random), random() & 0xFFFFFFu,
                                std::string(c.what) + ", best in column " + std::to_string(best_column));
      }
    }
  }
}

// Where the draws made one by one would never end, or take longer than the selection
// steps, the descent is skipped: it still ends on the best candidate, at a threshold
// within one step below it, as the rule's descent would if it could, reading the clock
// once.
TEST(SelectionWithoutSingleDraws, SkippedDescentsEndJustBelowTheBestCandidate) {
  const struct {
    const char* what;
    double threshold;
    double best;
  } cases[]{
      {"a threshold a step does not lower", kTwo53 + 4, 17},
      {"one lowering more than are taken one by one", -1.25 + kMaxThresholdSteps + 0.5, -1.25},
      {"more lowerings than are taken", 5e6, 3},
      {"a huge threshold", 1e300, -2},
      {"an infinite threshold", std::numeric_limits<double>::infinity(), 1},
      {"no threshold at all", std::nan(""), 1},
  };
  std::mt19937 random(5);
  for (const auto& c : cases) {
    for (int best_column = 0; best_column < kColumns; ++best_column) {
      CellScores scores;
      scores.fill(c.best - 50);
      scores[Cell::at(best_column, 1)] = c.best;
      ASSERT_FALSE(descends_step_by_step(Board{}, scores, c.threshold)) << c.what;
      HeldClock clock(random_timer(random), random() & 0xFFFFFFu);
      const std::optional<Selection> chosen = select_move_from(Board{}, scores, c.threshold, clock);
      ASSERT_TRUE(chosen) << c.what;
      EXPECT_EQ(chosen->cell, Cell::at(best_column, 1)) << c.what;
      EXPECT_LT(chosen->threshold, c.best) << c.what;
      EXPECT_GE(chosen->threshold, c.best - 1) << c.what;
      EXPECT_LE(clock.reads, 1) << c.what;
    }
  }
}

TEST(SelectionWithoutSingleDraws, MatchesOverLongDescents) {
  // Whole and fractional thresholds far above the best candidate: many whole cycles of
  // draws jumped at once, and a fractional descent stepped through its roundings; the last
  // takes exactly the most lowerings that select_move takes one by one.
  const double best = -1.25;
  const double thresholds[] = {150000, 150000.5, 70000.3, best + kMaxThresholdSteps - 0.5};
  for (const double threshold : thresholds) {
    CellScores scores;
    scores.fill(-2.75);
    scores[Cell::at(4, 1)] = best;
    ASSERT_TRUE(descends_step_by_step(Board{}, scores, threshold)) << threshold;
    for (const double timer : {100.0, 43210.5})
      expect_same_selection(Board{}, scores, threshold, timer_from_seconds(timer), 0x5A5A5Au,
                            "threshold " + std::to_string(threshold));
  }
}

}  // namespace
}  // namespace zantrix
