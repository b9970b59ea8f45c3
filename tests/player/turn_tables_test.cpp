/*
 * Checks that a reset for one side gives its scores 1.0 and clears its flags, leaving the other
 * side's tables and both sides' threat penalties as they were.
 */
#include <gtest/gtest.h>

#include "player/turn_tables.hpp"

namespace zantrix {
namespace {

TEST(TurnTables, ResetTouchesOnlyTheSidesScoresAndFlags) {
  for (Side side : {Side::X, Side::O}) {
    TurnTables tables;
    for (Side s : {Side::X, Side::O}) {
      // Both sides start with values that a reset does not write, so a skipped cell or a reset of
      // the wrong side shows.
      tables.cell_score[s].fill(-2999.0);
      tables.avoid_flag[s].fill(true);
      tables.own_threat_penalty[s] = -1000;
      tables.foe_threat_penalty[s] = -2000;
    }
    const TurnTables before = tables;
    reset_turn_tables(tables, side);
    for (double score : tables.cell_score[side]) EXPECT_EQ(score, 1.0);
    for (bool flag : tables.avoid_flag[side]) EXPECT_FALSE(flag);
    EXPECT_EQ(tables.cell_score[other(side)], before.cell_score[other(side)]);
    EXPECT_EQ(tables.avoid_flag[other(side)], before.avoid_flag[other(side)]);
    EXPECT_EQ(tables.own_threat_penalty, before.own_threat_penalty);
    EXPECT_EQ(tables.foe_threat_penalty, before.foe_threat_penalty);
  }
}

}  // namespace
}  // namespace zantrix
