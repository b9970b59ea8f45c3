#include <gtest/gtest.h>

#include <random>

#include "board/windows.hpp"
#include "support/scoring_fixtures.hpp"
#include "player/threat_marks.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using Gains = std::map<std::string, double>;
using Flags = std::set<std::string>;

enum class Marker { horizontal, diagonal };

struct ThreatCase {
  Marker marker;
  const char* x;
  const char* o;
  Side side;
  Gains expected;  // the flags are set on exactly these cells
};

void run(Marker marker, const BoardState& board, TurnTables& tables, Side side) {
  if (marker == Marker::horizontal) mark_under_horizontal_threats(board, tables, side);
  else mark_under_diagonal_threats(board, tables, side);
}

TEST(ThreatMarks, WorkedExamplesForBothSides) {
  const Side X = Side::X;
  const Side O = Side::O;
  const Marker H = Marker::horizontal;
  const Marker D = Marker::diagonal;
  const std::vector<ThreatCase> cases{
      {H, "", "", X, {}},
      {D, "", "", O, {}},
      {H, "B3 C3 D3", "E3", X, {{"A2", -1000}}},
      {H, "B3 C3 D3", "E3", O, {{"A2", -2000}}},
      // All four row windows through the gap D3 match, each adds its penalty.
      {H, "A3 B3 C3 E3 F3 G3", "", X, {{"D2", -4000}}},
      {H, "", "A3 B3 C3 E3 F3 G3", X, {{"D2", -8000}}},
      {H, "A3 B3 C3", "E3 F3 G3", X, {{"D2", -3000}}},
      {H, "A3 B3 C3", "E3 F3 G3", O, {{"D2", -3000}}},
      // Row 1 gaps have no cell below; row 6 gaps mark row 5.
      {H, "B1 C1 D1", "", X, {}},
      {H, "E6", "B6 C6 D6", X, {{"A5", -2000}}},
      // A target holding a piece is still marked.
      {H, "B3 C3 D3", "A2 E3", X, {{"A2", -1000}}},
      // Windows of three and one of the other mark, two and two blanks, four of a kind.
      {H, "A3 B3 C3 D3", "E3", X, {}},
      {H, "A3 B3 C3", "D3", X, {}},
      {H, "B4 C4", "", X, {}},
      // Vertical lines are nobody's threat; diagonals are not the horizontal marker's.
      {H, "D1 D2 D3", "", X, {}},
      {D, "D1 D2 D3", "", X, {}},
      {H, "A1 C3 D4", "", X, {}},
      {D, "B3 C3 D3", "", X, {}},
      {D, "B2 C3 D4", "E5", X, {}},
      {D, "B2 C3 D4", "", X, {{"E4", -1000}}},
      {D, "A1 C3 D4", "", X, {{"B1", -1000}}},
      {D, "A1 C3 D4", "", O, {{"B1", -2000}}},
      {D, "E2 C4 B5", "E4 F5 G6", X, {{"D2", -3000}}},
      {D, "D1 C2 B3", "", O, {{"A3", -2000}}},
      {D, "G1 E3 D4", "", X, {{"F1", -1000}}},
      {D, "B2 C3 D4", "A1 E5", X, {}},
  };
  for (const ThreatCase& c : cases) {
    const BoardState board = board_with(c.x, c.o);
    TurnTables tables = fresh_tables();
    run(c.marker, board, tables, c.side);
    const std::string what = std::string(c.marker == H ? "horizontal" : "diagonal") + " X: " + c.x + " O: " + c.o +
                             " side " + mark_of(c.side);
    EXPECT_EQ(gains(tables.cell_score[c.side]), c.expected) << what;
    Flags expected_flags;
    for (const auto& [label, amount] : c.expected) expected_flags.insert(label);
    EXPECT_EQ(flagged(tables.avoid_flag[c.side]), expected_flags) << what;
    EXPECT_EQ(tables.own_threat_penalty[c.side], -1000);
    EXPECT_EQ(tables.foe_threat_penalty[c.side], -2000);
    const TurnTables untouched = fresh_tables();
    EXPECT_EQ(tables.cell_score[other(c.side)], untouched.cell_score[other(c.side)]) << what;
    EXPECT_EQ(tables.avoid_flag[other(c.side)], untouched.avoid_flag[other(c.side)]) << what;
    EXPECT_EQ(tables.own_threat_penalty[other(c.side)], 0);
  }
}

TEST(ThreatMarks, HorizontalAndDiagonalPenaltiesAddUpUnderOneGap) {
  // D3 is the gap of X's row three and of O's diagonal three.
  const BoardState board = board_with("A3 B3 C3", "E4 F5 G6");
  TurnTables tables = fresh_tables();
  mark_under_horizontal_threats(board, tables, Side::X);
  mark_under_diagonal_threats(board, tables, Side::X);
  EXPECT_EQ(gains(tables.cell_score[Side::X]), (Gains{{"D2", -3000}}));
  EXPECT_EQ(flagged(tables.avoid_flag[Side::X]), (Flags{"D2"}));
}

TEST(ThreatMarks, SecondCallAddsAgainAndClearsNoFlag) {
  const BoardState board = board_with("B3 C3 D3", "");
  TurnTables tables = fresh_tables();
  tables.avoid_flag[Side::X][at("G1")] = true;
  mark_under_horizontal_threats(board, tables, Side::X);
  mark_under_horizontal_threats(board, tables, Side::X);
  EXPECT_EQ(gains(tables.cell_score[Side::X]), (Gains{{"A2", -2000}, {"E2", -2000}}));
  EXPECT_EQ(flagged(tables.avoid_flag[Side::X]), (Flags{"A2", "E2", "G1"}));
}

// For every cell t below a cell g: -1000 per window of the family through g in which g is
// the one blank among three own pieces, -2000 per such window of foe pieces, and a flag when
// any match. Checked against the markers on many random boards.
TEST(ThreatMarks, MatchTheOutcomeRuleOnRandomBoards) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const BoardState board = random_board(rng);
    for (Marker marker : {Marker::horizontal, Marker::diagonal}) {
      for (Side s : {Side::X, Side::O}) {
        TurnTables expected = fresh_tables();
        for (const Window& w : board_windows()) {
          const bool in_family = marker == Marker::horizontal ? w.family == WindowFamily::horizontal
                                                              : (w.family == WindowFamily::diagonal_up_left ||
                                                                 w.family == WindowFamily::diagonal_up_right);
          if (!in_family) continue;
          for (int g : w.cells) {
            if (row_of(g) == 1 || board.board_cell[static_cast<std::size_t>(g)] != ' ') continue;
            int own = 0, foe = 0;
            for (int k : w.cells) {
              own += board.board_cell[static_cast<std::size_t>(k)] == mark_of(s);
              foe += board.board_cell[static_cast<std::size_t>(k)] == mark_of(other(s));
            }
            if (own != 3 && foe != 3) continue;
            const auto t = static_cast<std::size_t>(g - 1);
            expected.cell_score[s][t] += own == 3 ? -1000.0 : -2000.0;
            expected.avoid_flag[s][t] = true;
          }
        }
        TurnTables tables = fresh_tables();
        run(marker, board, tables, s);
        ASSERT_EQ(tables.cell_score, expected.cell_score) << "round " << round;
        ASSERT_EQ(tables.avoid_flag, expected.avoid_flag) << "round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace zantrix
