#include <gtest/gtest.h>

#include "player/column_weights.hpp"
#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using Gains = std::map<std::string, double>;

TEST(ColumnWeights, OwnPiecesOnlyForEachSide) {
  const BoardState board = board_with("A1 D1 D3", "C1 D2 G1");
  TurnTables tables = fresh_tables();
  add_column_weights(board, tables, Side::X);
  EXPECT_EQ(gains(tables.cell_score[Side::X]), (Gains{{"A1", 20}, {"D1", 80}, {"D3", 80}}));
  EXPECT_EQ(gains(tables.cell_score[Side::O]), Gains{});

  tables = fresh_tables();
  add_column_weights(board, tables, Side::O);
  EXPECT_EQ(gains(tables.cell_score[Side::O]), (Gains{{"C1", 60}, {"D2", 80}, {"G1", 20}}));
  EXPECT_EQ(gains(tables.cell_score[Side::X]), Gains{});
}

TEST(ColumnWeights, TheColumnAloneDecides) {
  const BoardState board = board_with("A1 B2 C3 D6 E4 F5 G6", "");
  TurnTables tables = fresh_tables();
  add_column_weights(board, tables, Side::X);
  EXPECT_EQ(gains(tables.cell_score[Side::X]),
            (Gains{{"A1", 20}, {"B2", 40}, {"C3", 60}, {"D6", 80}, {"E4", 60}, {"F5", 40}, {"G6", 20}}));
  EXPECT_TRUE(flagged(tables.avoid_flag[Side::X]).empty());
}

TEST(ColumnWeights, AddsToWhatTheTableHolds) {
  const BoardState board = board_with("D1", "");
  TurnTables tables = fresh_tables();
  tables.cell_score[Side::X][at("D1")] = -999.0;
  add_column_weights(board, tables, Side::X);
  EXPECT_EQ(tables.cell_score[Side::X][at("D1")], -919.0);
  add_column_weights(board, tables, Side::X);
  EXPECT_EQ(tables.cell_score[Side::X][at("D1")], -839.0);
}

}  // namespace
}  // namespace zantrix
