#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "player/open_lines.hpp"
#include "player/window_bonus.hpp"
#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using testing_support::from_columns;
using testing_support::stacked;
using Gains = std::map<std::string, double>;

struct BonusCase {
  const char* x;
  const char* o;
  const char* flagged;  // flags of the scored side
  Side side;
  Gains expected;
};

Gains bonus_gains(const BonusCase& c) {
  CellScores scores = fresh_scores();
  add_window_bonus(stacked(c.x, c.o), c.side, flags_on(c.flagged), scores);
  return gains(scores);
}

TEST(WindowBonus, WindowsOfOneMarkPayTheirEmptyCellsForBothSides) {
  const Side X = Side::X;
  const Side O = Side::O;
  const std::vector<BonusCase> cases{
      {"", "", "", X, {}},
      {"", "", "", O, {}},
      {"C1 D1", "", "", X, {{"A1", 110}, {"B1", 220}, {"E1", 220}, {"F1", 110}}},
      {"C1 D1", "", "", O, {{"A1", 100}, {"B1", 200}, {"E1", 200}, {"F1", 100}}},
      {"", "C1 D1", "", X, {{"A1", 100}, {"B1", 200}, {"E1", 200}, {"F1", 100}}},
      {"", "C1 D1", "", O, {{"A1", 110}, {"B1", 220}, {"E1", 220}, {"F1", 110}}},
      // D5 gains although D4 below it is empty: playability is not tested.
      {"D1 D2 D3", "", "", X, {{"D4", 420}, {"D5", 110}}},
      {"D1 D2 D3", "", "", O, {{"D4", 400}, {"D5", 100}}},
      {"C1 D1 F1", "", "", X, {{"A1", 110}, {"B1", 220}, {"E1", 530}, {"G1", 110}}},
      {"C1 D1 F1", "", "", O, {{"A1", 100}, {"B1", 200}, {"E1", 500}, {"G1", 100}}},
      // Windows holding both marks give nothing.
      {"B1 C1", "E1", "", X, {{"A1", 110}, {"D1", 110}}},
      {"C1", "D1", "", X, {}},
      // Occupied cells never gain.
      {"C1 D1 E1", "", "", X, {{"A1", 110}, {"B1", 420}, {"F1", 420}, {"G1", 110}}},
      {"C1 D1 E1", "", "", O, {{"A1", 100}, {"B1", 400}, {"F1", 400}, {"G1", 100}}},
      {"D1 E1", "D2", "", O, {{"B1", 100}, {"C1", 200}, {"F1", 200}, {"G1", 100}}},
      {"D2 D3", "D1 E1", "", O, {{"B1", 110}, {"C1", 220}, {"F1", 220}, {"G1", 110}, {"D4", 100}, {"D5", 100}}},
      // Three of one side give their blank 310, never 310 and a two-piece bonus besides.
      {"", "B1 C1 E1", "", O, {{"A1", 110}, {"D1", 530}, {"F1", 110}}},
      // A flagged cell gains nothing from any of its windows; the other blank keeps its own.
      {"C1 D1", "", "B1", X, {{"A1", 110}, {"E1", 220}, {"F1", 110}}},
      {"C1 D1", "", "B1", O, {{"A1", 100}, {"E1", 200}, {"F1", 100}}},
      {"D1 D2 D3", "", "D4", X, {{"D5", 110}}},
      {"D1 D2 D3", "", "D4", O, {{"D5", 100}}},
      {"D1 D2", "", "D3", X, {{"D4", 110}}},
      {"A1 B1 D1 F1 A2",
       "C1 B2 C2 D2",
       "E1",
       O,
       {{"E2", 420},
        {"F2", 110},
        {"C3", 110},
        {"C4", 110},
        {"E3", 110},
        {"F4", 110},
        {"G1", 100},
        {"A3", 100},
        {"A4", 100}}},
  };
  for (const BonusCase& c : cases)
    EXPECT_EQ(bonus_gains(c), c.expected)
        << "X: " << c.x << " O: " << c.o << " flagged: " << c.flagged << " side " << mark_of(c.side);
}

TEST(WindowBonus, CrowdedBoardWithOneFlaggedCell) {
  CellScores scores = fresh_scores();
  add_window_bonus(from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"}), Side::X,
                   flags_on("D3"), scores);
  EXPECT_EQ(gains(scores), (Gains{{"D4", 3210}}));
}

TEST(WindowBonus, AddsToWhatIsThere) {
  const Board board = stacked("C1 D1 E1", "");
  CellScores scores = fresh_scores();
  scores[cell("B1")] = -999.0;
  add_window_bonus(board, Side::X, AvoidFlags{}, scores);
  add_window_bonus(board, Side::X, AvoidFlags{}, scores);
  EXPECT_EQ(scores[cell("B1")], -999.0 + 2 * 420);
  EXPECT_EQ(scores[cell("E1")], 1.0);
}

// The bonus seen line by line: two stones of one side and two empty cells pay each
// unflagged empty cell, three and one empty cell pay that cell. Checked against the scorer
// on many random games and flags.
TEST(WindowBonus, MatchesTheLineByLineRuleOnRandomGames) {
  std::mt19937 rng(20240601);
  std::bernoulli_distribution flag(0.15);
  for (int round = 0; round < 300; ++round) {
    const Board board = testing_support::random_game(rng, static_cast<int>(rng() % 43));
    for (Side s : {Side::X, Side::O}) {
      AvoidFlags avoid{};
      for (bool& f : avoid) f = flag(rng);
      CellScores expected = fresh_scores();
      for (const Line& line : kLines) {
        int xs = 0, os = 0;
        for (const Cell k : line.cells) {
          xs += board.owner(k) == Side::X;
          os += board.owner(k) == Side::O;
        }
        const int stones = xs + os;
        if ((xs != 0 && os != 0) || stones < 2 || stones == 4) continue;
        const Side owner = xs != 0 ? Side::X : Side::O;
        const double amount = (stones == 3 ? 300.0 : 100.0) + (owner == s ? 10.0 : 0.0);
        for (const Cell k : line.cells)
          if (board.is_empty(k) && !avoid[k]) expected[k] += amount;
      }
      CellScores scores = fresh_scores();
      add_window_bonus(board, s, avoid, scores);
      ASSERT_EQ(scores, expected) << "round " << round << " side " << mark_of(s);
    }
  }
}

// Every arrangement of empty cells, X and O on a line, seen from each of its four cells,
// against the eight patterns that make it an open line for that cell.
TEST(OpenLines, ExactlyThePatternsOfEachPosition) {
  const std::vector<std::vector<std::string>> patterns{
      {"  XX", "  OO", " X X", " XX ", " XXX", " O O", " OO ", " OOO"},
      {"  XX", "  OO", "X  X", "X X ", "X XX", "O  O", "O O ", "O OO"},
      {" X X", " O O", "X  X", "XX  ", "XX X", "O  O", "OO  ", "OO O"},
      {" XX ", " OO ", "X X ", "XX  ", "XXX ", "O O ", "OO  ", "OOO "},
  };
  for (int n = 0; n < 81; ++n) {
    std::string text;
    for (int i = 0, v = n; i < 4; ++i, v /= 3) text += " XO"[v % 3];
    const auto xs = static_cast<int>(std::count(text.begin(), text.end(), 'X'));
    const auto os = static_cast<int>(std::count(text.begin(), text.end(), 'O'));
    const std::optional<OpenLine> line = open_line(xs, os);
    for (std::size_t p = 0; p < 4; ++p) {
      const auto& list = patterns[p];
      const bool listed = std::find(list.begin(), list.end(), text) != list.end();
      EXPECT_EQ(text[p] == ' ' && line.has_value(), listed) << '"' << text << "\" at " << p;
      if (listed) {
        EXPECT_EQ(line->stones, 4 - static_cast<int>(std::count(text.begin(), text.end(), ' ')));
        EXPECT_EQ(line->side, text.find('X') != std::string::npos ? Side::X : Side::O);
      }
    }
  }
}

// An open line reaches the empty cells of its line whose flags are clear, once each.
TEST(OpenLines, VisitsTheEmptyUnflaggedCellsOfTheLine) {
  const Board board = stacked("B1 C1", "");
  std::map<std::string, int> visits;
  for_each_open_line(board, flags_on("A1"), [&](Cell c, const OpenLine& line) {
    EXPECT_EQ(line.side, Side::X);
    EXPECT_EQ(line.stones, 2);
    ++visits[c.label()];
  });
  // A1 B1 C1 D1 pays D1 (A1 is flagged); B1 C1 D1 E1 pays D1 and E1.
  EXPECT_EQ(visits, (std::map<std::string, int>{{"D1", 2}, {"E1", 1}}));
}

}  // namespace
}  // namespace zantrix
