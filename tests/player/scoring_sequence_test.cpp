#include <gtest/gtest.h>

#include "player/column_weights.hpp"
#include "player/threat_marks.hpp"
#include "player/window_bonus.hpp"
#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using testing_support::from_columns;
using testing_support::stacked;
using Gains = std::map<std::string, double>;

struct Scored {
  CellScores scores = fresh_scores();
  AvoidFlags avoid{};
};

// The scorers of this folder in the order a computer turn calls them; the pattern table and
// the learned data come between and after them but add nothing on these boards.
Scored score_turn(const Board& board, Side side) {
  Scored t;
  mark_under_horizontal_threats(board, side, t.scores, t.avoid);
  mark_under_diagonal_threats(board, side, t.scores, t.avoid);
  add_column_weights(board, side, t.scores);
  add_window_bonus(board, side, t.avoid, t.scores);
  return t;
}

TEST(ScoringSequence, AFlaggedCellGetsNoBonusEvenWithAnOpenThree) {
  // D2 would complete X's row 2, but it lies below the gap D3 of X's row 3.
  const Scored t = score_turn(stacked("A2 B2 C2 A3 B3 C3", "A1 B1 C1"), Side::X);
  EXPECT_EQ(flagged(t.avoid), (std::set<std::string>{"D1", "D2"}));
  EXPECT_EQ(t.scores[cell("D2")], 1.0 - 1000.0);
  EXPECT_EQ(t.scores[cell("D1")], 1.0 - 1000.0);
}

TEST(ScoringSequence, OccupiedCellsGetWeightsButNeverBonus) {
  const Scored t = score_turn(stacked("C1 D1", "C2"), Side::X);
  EXPECT_EQ(gains(t.scores), (Gains{{"A1", 110}, {"B1", 220}, {"C1", 60}, {"D1", 80}, {"E1", 220}, {"F1", 110}}));
}

// The crowded board of the window bonus: the threat markers flag D3 alone (under the gap D4
// of X's rows and diagonals), and D4 collects every bonus.
TEST(ScoringSequence, CrowdedBoard) {
  const Scored t = score_turn(from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"}), Side::X);
  EXPECT_EQ(flagged(t.avoid), (std::set<std::string>{"D3"}));
  EXPECT_EQ(t.scores[cell("D4")], 1.0 + 3210.0);
  EXPECT_EQ(t.scores[cell("D3")], 1.0 - 10 * 1000.0);
  EXPECT_EQ(t.scores[cell("D1")], 81.0);
  EXPECT_EQ(t.scores[cell("A1")], 21.0);
  EXPECT_EQ(t.scores[cell("A2")], 1.0);
}

}  // namespace
}  // namespace zantrix
