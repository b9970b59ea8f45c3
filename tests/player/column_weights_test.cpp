/*
 * Checks that a side's own stones gain a weight set by column, 20 for A and G, 40 for B and F, 60
 * for C and E, 80 for D, while other cells gain nothing.
 */
#include "player/column_weights.hpp"

#include <gtest/gtest.h>

#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using testing_support::stacked;
using Gains = std::map<std::string, double>;

TEST(ColumnWeights, OwnStonesOnlyForEachSide) {
  const Board board = stacked("A1 D1 D3", "C1 D2 G1");
  CellScores x = fresh_scores();
  add_column_weights(board, Side::X, x);
  EXPECT_EQ(gains(x), (Gains{{"A1", 20}, {"D1", 80}, {"D3", 80}}));

  // O needs its own fresh table, because the scorer adds in place and X's gains would otherwise
  // show up here.
  CellScores o = fresh_scores();
  add_column_weights(board, Side::O, o);
  EXPECT_EQ(gains(o), (Gains{{"C1", 60}, {"D2", 80}, {"G1", 20}}));
}

TEST(ColumnWeights, TheColumnAloneDecides) {
  // X's stones stand at different heights, so a weight that depended on the row would break the
  // symmetry between A1 and G6.
  const Board board = stacked("A1 B2 C3 D6 E4 F5 G6", "B1 C1 C2 D1 D2 D3 D4 D5 E1 E2 E3 F1 F2 F3 F4 G1 G2 G3 G4 G5");
  CellScores scores = fresh_scores();
  add_column_weights(board, Side::X, scores);
  EXPECT_EQ(gains(scores), (Gains{{"A1", 20}, {"B2", 40}, {"C3", 60}, {"D6", 80}, {"E4", 60}, {"F5", 40}, {"G6", 20}}));
}

TEST(ColumnWeights, AddsToWhatTheTableHolds) {
  const Board board = stacked("D1", "");
  CellScores scores = fresh_scores();
  scores[cell("D1")] = -999.0;
  add_column_weights(board, Side::X, scores);
  EXPECT_EQ(scores[cell("D1")], -919.0);
  // The weight is added again on a repeated call: -999 + 80 = -919, then -919 + 80 = -839.
  add_column_weights(board, Side::X, scores);
  EXPECT_EQ(scores[cell("D1")], -839.0);
}

}  // namespace
}  // namespace zantrix
