#include "player/position_evaluation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using testing_support::stacked;

// A position told from the evaluated side's view: "own" stones carry its mark.
struct EvaluationCase {
  std::string own;
  std::string foe;
  std::string flagged;  // the evaluated side's avoid flags
  double value;
};

Board board_of(const EvaluationCase& c, Side side) {
  return side == Side::X ? stacked(c.own, c.foe) : stacked(c.foe, c.own);
}

// Positions that call on each part of the evaluation (open lines of one to three, gaps up in
// the air, avoid flags, a line blocked by the other side, a four), each run for X and for O
// with the marks exchanged.
TEST(PositionEvaluation, EachPartOfTheEvaluationForBothSides) {
  const std::vector<EvaluationCase> cases{
      {"", "", "", 1},
      {"D1", "", "", 81},
      // A vertical two pays A3 and A4, although A4 cannot be played yet.
      {"A1 A2", "G1", "", 261},
      {"A1 A2", "G1", "A4", 151},
      {"E1 E2 E3", "D1 D2", "", 711},
      {"D1 D2", "E1 E2 E3", "", 381},
      {"E1 E2 E3", "D1 D2", "E4", 291},
      {"C1 D1", "C2", "", 801},
      {"C2", "C1 D1", "", 61},
      {"C1 D1", "C2", "B1", 581},
      {"C1 D1", "D2", "", 801},
      {"C1 D1 E1", "C2 D2", "", 1261},
      {"C1 D1 E1", "D2 E2", "", 1261},
      {"C1 D1 E1", "D2 E2", "B1", 841},
      {"C1 D1 E1", "D2 E2", "F1", 841},
      {"C1 D1 E1", "D2 E2", "D1", 1261},  // a flag on a filled cell changes nothing
      {"D1 D2 D3", "C1 E1", "", 771},
      // An empty cell up in the air: G4 is paid though G1 to G3 are empty.
      {"D1 E2 F3", "E1 F1 F2", "", 491},
      {"D1 E2 F3", "E1 F1 F2", "G4", 181},
      {"E1 F1 F2", "D1 E2 F3", "", 141},
      {"G1 G2 G3", "A1 B1 G4", "", 61},
      {"A2 B2 C2 E1 F1", "A1 B1 C1 A3 B3", "", 971},
      {"A2 B2 C2 E1 F1", "A1 B1 C1 A3 B3", "D1", 861},
      // A line with a stone of the other side pays nothing, even with three of the side's.
      {"C1 D1", "D2 F1", "", 581},
      // Four of the side, as after a winning move, pays nothing.
      {"A1 B1 C1 D1", "A2 B2 C2", "", 731},
  };
  for (const EvaluationCase& c : cases) {
    for (Side side : {Side::X, Side::O}) {
      const std::string label = std::string{mark_of(side)} + " own " + c.own + " / foe " + c.foe + " / N " + c.flagged;
      EXPECT_EQ(position_value(board_of(c, side), side, flags_on(c.flagged)), c.value) << label;
    }
  }
}

// Each side's value reads that side's flags only, as its last turn left them.
TEST(PositionEvaluation, SharesReadEachSidesOwnFlags) {
  // X on C1 and D1, O on C2: X 801 and O 61 with clear flags; X's flag on B1 takes X down to
  // 581, O's flag on A1 changes nothing.
  const Board board = stacked("C1 D1", "C2");
  PerSide<AvoidFlags> avoid;
  avoid[Side::X] = flags_on("B1");
  avoid[Side::O] = flags_on("A1");
  EXPECT_EQ(position_value(board, Side::X, avoid[Side::X]), 581.0);
  EXPECT_EQ(position_value(board, Side::O, avoid[Side::O]), 61.0);
  const PerSide<double> shares = position_shares(board, avoid);
  EXPECT_EQ(shares[Side::X], 100.0 * (581.0 / 642.0));
  EXPECT_EQ(shares[Side::O], 100.0 * (61.0 / 642.0));
}

// O D1, X C1, O D2, X A1, O E1, X C2, O C3, X G1, O C4 leaves O at 1,311 and X at 161, that
// is 57/64 and 7/64 of the sum 1,472: shares of exactly 89.0625 and 10.9375.
TEST(PositionEvaluation, SharesLandExactlyOnSixtyFourths) {
  const Board board = testing_support::played("D1 C1 D2 A1 E1 C2 C3 G1 C4", Side::O);
  const PerSide<AvoidFlags> clear{};
  EXPECT_EQ(position_value(board, Side::O, clear[Side::O]), 1311.0);
  EXPECT_EQ(position_value(board, Side::X, clear[Side::X]), 161.0);
  const PerSide<double> shares = position_shares(board, clear);
  EXPECT_EQ(shares[Side::O], 89.0625);
  EXPECT_EQ(shares[Side::X], 10.9375);
}

}  // namespace
}  // namespace zantrix
