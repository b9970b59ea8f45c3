#include "player/threat_marks.hpp"

#include <gtest/gtest.h>

#include <random>

#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using testing_support::supported;
using Gains = std::map<std::string, double>;
using Flags = std::set<std::string>;

enum class Marker { horizontal, diagonal };

// The stones named stand on supports (see testing_support::supported); a case that lists its
// supports itself needs a choice of them that makes no three besides the one shown.
struct ThreatCase {
  Marker marker;
  const char* x;
  const char* o;
  Side side;
  Gains expected;  // the flags are set on exactly these cells
};

void run(Marker marker, const Board& board, Side side, CellScores& scores, AvoidFlags& avoid) {
  if (marker == Marker::horizontal)
    mark_under_horizontal_threats(board, side, scores, avoid);
  else
    mark_under_diagonal_threats(board, side, scores, avoid);
}

TEST(ThreatMarks, CellsUnderTheGapsOfThreesForBothSides) {
  const Side X = Side::X;
  const Side O = Side::O;
  const Marker H = Marker::horizontal;
  const Marker D = Marker::diagonal;
  const std::vector<ThreatCase> cases{
      {H, "", "", X, {}},
      {D, "", "", O, {}},
      {H, "B3 C3 D3", "E3", X, {{"A2", -1000}}},
      {H, "B3 C3 D3", "E3", O, {{"A2", -2000}}},
      // All four row lines through the gap D3 match, each adds its penalty.
      {H, "A3 B3 C3 E3 F3 G3", "", X, {{"D2", -4000}}},
      {H, "", "A3 B3 C3 E3 F3 G3", X, {{"D2", -8000}}},
      {H, "A3 B3 C3", "E3 F3 G3", X, {{"D2", -3000}}},
      {H, "A3 B3 C3", "E3 F3 G3", O, {{"D2", -3000}}},
      // Row 1 gaps have no cell below; row 6 gaps mark row 5.
      {H, "B1 C1 D1", "", X, {}},
      {H, "E6", "B6 C6 D6", X, {{"A5", -2000}}},
      // A target holding a stone is still marked.
      {H, "B3 C3 D3", "A2 E3", X, {{"A2", -1000}}},
      // Lines of three and one of the other side, two and two empty cells, four of a kind.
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
      // X's line rising to the left and O's rising to the right share the gap D3.
      {D, "E2 C4 B5 B1 B3 C1 C2 E1 F3 F4 G1", "E4 F5 G6 B2 B4 C3 E3 F1 F2 G2 G3 G4 G5", X, {{"D2", -3000}}},
      {D, "D1 C2 B3", "", O, {{"A3", -2000}}},
      {D, "G1 E3 D4", "", X, {{"F1", -1000}}},
      {D, "B2 C3 D4", "A1 E5", X, {}},
  };
  for (const ThreatCase& c : cases) {
    const Board board = supported(c.x, c.o);
    CellScores scores = fresh_scores();
    AvoidFlags avoid{};
    run(c.marker, board, c.side, scores, avoid);
    const std::string what = std::string(c.marker == H ? "horizontal" : "diagonal") + " X: " + c.x + " O: " + c.o +
                             " side " + mark_of(c.side);
    EXPECT_EQ(gains(scores), c.expected) << what;
    Flags expected_flags;
    for (const auto& [label, amount] : c.expected) expected_flags.insert(label);
    EXPECT_EQ(flagged(avoid), expected_flags) << what;
  }
}

TEST(ThreatMarks, HorizontalAndDiagonalPenaltiesAddUpUnderOneGap) {
  // D3 is the gap of X's row three and of O's diagonal three.
  const Board board = supported("A3 B3 C3 A1 A2 C2 F1 F2 F3 F4 G3", "E4 F5 G6 B1 B2 C1 E1 E2 E3 G1 G2 G4 G5");
  CellScores scores = fresh_scores();
  AvoidFlags avoid{};
  mark_under_horizontal_threats(board, Side::X, scores, avoid);
  EXPECT_EQ(gains(scores), (Gains{{"D2", -1000}}));
  mark_under_diagonal_threats(board, Side::X, scores, avoid);
  EXPECT_EQ(gains(scores), (Gains{{"D2", -3000}}));
  EXPECT_EQ(flagged(avoid), (Flags{"D2"}));
}

TEST(ThreatMarks, SecondCallAddsAgainAndClearsNoFlag) {
  const Board board = supported("B3 C3 D3", "");
  CellScores scores = fresh_scores();
  AvoidFlags avoid = flags_on("G1");
  mark_under_horizontal_threats(board, Side::X, scores, avoid);
  mark_under_horizontal_threats(board, Side::X, scores, avoid);
  EXPECT_EQ(gains(scores), (Gains{{"A2", -2000}, {"E2", -2000}}));
  EXPECT_EQ(flagged(avoid), (Flags{"A2", "E2", "G1"}));
}

// For every cell t below an empty cell g above row 1: -1000 per line of the family through g
// in which g is the one empty cell among three own stones, -2000 per such line of the
// opponent's stones, and a flag when any match. Checked against the markers on many random
// games.
TEST(ThreatMarks, MatchTheOutcomeRuleOnRandomGames) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const Board board = testing_support::random_game(rng, static_cast<int>(rng() % 43));
    for (Marker marker : {Marker::horizontal, Marker::diagonal}) {
      for (Side s : {Side::X, Side::O}) {
        CellScores expected = fresh_scores();
        AvoidFlags expected_flags{};
        for (const Line& line : kLines) {
          const bool in_family = marker == Marker::horizontal ? line.family == LineFamily::horizontal
                                                              : (line.family == LineFamily::rising_left ||
                                                                 line.family == LineFamily::rising_right);
          if (!in_family) continue;
          for (const Cell g : line.cells) {
            if (g.row() == 1 || !board.is_empty(g)) continue;
            int own = 0, foe = 0;
            for (const Cell k : line.cells) {
              own += board.owner(k) == s;
              foe += board.owner(k) == other(s);
            }
            if (own != 3 && foe != 3) continue;
            const Cell t(g.index() - 1);
            expected[t] += own == 3 ? -1000.0 : -2000.0;
            expected_flags[t] = true;
          }
        }
        CellScores scores = fresh_scores();
        AvoidFlags avoid{};
        run(marker, board, s, scores, avoid);
        ASSERT_EQ(scores, expected) << "round " << round;
        ASSERT_EQ(avoid, expected_flags) << "round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace zantrix
