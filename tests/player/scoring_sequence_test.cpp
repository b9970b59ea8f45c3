#include <gtest/gtest.h>

#include "player/column_weights.hpp"
#include "support/scoring_fixtures.hpp"
#include "player/threat_marks.hpp"
#include "player/window_bonus.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using Gains = std::map<std::string, double>;

// The scorers of this folder in the order a computer turn calls them; the pattern table and
// the learned data come between and after them but add nothing on these boards.
TurnTables score_turn(BoardState& board, Side side) {
  TurnTables tables;
  reset_turn_tables(tables, side);
  mark_under_horizontal_threats(board, tables, side);
  mark_under_diagonal_threats(board, tables, side);
  add_column_weights(board, tables, side);
  add_window_bonus(board, tables, side);
  return tables;
}

TEST(ScoringSequence, AFlaggedCellGetsNoBonusEvenWithAnOpenThree) {
  // D2 would complete X's row 2, but it lies below the gap D3 of X's row 3.
  BoardState board = board_with("A2 B2 C2 A3 B3 C3", "A1 B1 C1");
  const TurnTables tables = score_turn(board, Side::X);
  EXPECT_EQ(flagged(tables.avoid_flag[Side::X]), (std::set<std::string>{"D1", "D2"}));
  EXPECT_EQ(tables.cell_score[Side::X][at("D2")], 1.0 - 1000.0);
  EXPECT_EQ(tables.cell_score[Side::X][at("D1")], 1.0 - 1000.0);
}

TEST(ScoringSequence, OccupiedCellsGetWeightsButNeverBonus) {
  BoardState board = board_with("C1 D1", "C2");
  const TurnTables tables = score_turn(board, Side::X);
  EXPECT_EQ(gains(tables.cell_score[Side::X]),
            (Gains{{"A1", 110}, {"B1", 220}, {"C1", 60}, {"D1", 80}, {"E1", 220}, {"F1", 110}}));
}

// The crowded board of the window bonus: the threat markers flag D3 alone (under the gap D4
// of X's rows and diagonals), and D4 collects every bonus.
TEST(ScoringSequence, CrowdedBoard) {
  BoardState board = board_from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"});
  const TurnTables tables = score_turn(board, Side::X);
  EXPECT_EQ(flagged(tables.avoid_flag[Side::X]), (std::set<std::string>{"D3"}));
  EXPECT_EQ(tables.cell_score[Side::X][at("D4")], 1.0 + 3210.0);
  EXPECT_EQ(tables.cell_score[Side::X][at("D3")], 1.0 - 10 * 1000.0);
  EXPECT_EQ(tables.cell_score[Side::X][at("D1")], 81.0);
  EXPECT_EQ(tables.cell_score[Side::X][at("A1")], 21.0);
  EXPECT_EQ(tables.cell_score[Side::X][at("A2")], 1.0);
}

}  // namespace
}  // namespace zantrix
