#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "board/windows.hpp"
#include "player/open_lines.hpp"
#include "support/scoring_fixtures.hpp"
#include "player/window_bonus.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using Gains = std::map<std::string, double>;

struct BonusCase {
  const char* x;
  const char* o;
  const char* flagged;  // flags of the scored side
  Side side;
  Gains expected;
};

Gains bonus_gains(const BonusCase& c) {
  BoardState board = board_with(c.x, c.o);
  TurnTables tables = fresh_tables();
  std::istringstream in{c.flagged};
  for (std::string label; in >> label;) tables.avoid_flag[c.side][at(label)] = true;
  add_window_bonus(board, tables, c.side);
  EXPECT_EQ(gains(tables.cell_score[other(c.side)]), Gains{}) << "the other side's scores stay";
  return gains(tables.cell_score[c.side]);
}

TEST(WindowBonus, WorkedExamplesForBothSides) {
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
       {{"E2", 420}, {"F2", 110}, {"C3", 110}, {"C4", 110}, {"E3", 110}, {"F4", 110}, {"G1", 100}, {"A3", 100}, {"A4", 100}}},
  };
  for (const BonusCase& c : cases)
    EXPECT_EQ(bonus_gains(c), c.expected) << "X: " << c.x << " O: " << c.o << " flagged: " << c.flagged << " side "
                                          << mark_of(c.side);
}

TEST(WindowBonus, OnlyTheScoredSidesFlagsCount) {
  BoardState board = board_with("C1 D1", "");
  TurnTables tables = fresh_tables();
  tables.avoid_flag[Side::X][at("B1")] = true;
  add_window_bonus(board, tables, Side::O);
  EXPECT_EQ(tables.cell_score[Side::O][at("B1")], 201.0);
}

TEST(WindowBonus, CrowdedBoardWithOneFlaggedCell) {
  BoardState board = board_from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"});
  TurnTables tables = fresh_tables();
  tables.avoid_flag[Side::X][at("D3")] = true;
  add_window_bonus(board, tables, Side::X);
  EXPECT_EQ(gains(tables.cell_score[Side::X]), (Gains{{"D4", 3210}}));
}

TEST(WindowBonus, AddsToWhatIsThereAndRebuildsTheWindowsFirst) {
  BoardState board = board_with("C1 D1", "");
  build_windows(board);
  board.board_cell[at("E1")] = 'X';  // the window texts are now stale
  TurnTables tables = fresh_tables();
  tables.cell_score[Side::X][at("B1")] = -999.0;
  add_window_bonus(board, tables, Side::X);
  add_window_bonus(board, tables, Side::X);
  EXPECT_EQ(tables.cell_score[Side::X][at("B1")], -999.0 + 2 * 420);
  EXPECT_EQ(tables.cell_score[Side::X][at("E1")], 1.0);
  EXPECT_EQ(board.window_text[41], " XXX");  // B1 to E1
}

// The bonus seen window by window: two pieces of one side and two blanks pay each unflagged
// blank, three and one blank pay the blank. Checked against the cell-by-cell scorer on many
// random boards and flags.
TEST(WindowBonus, MatchesTheWindowByWindowRuleOnRandomBoards) {
  std::mt19937 rng(20240601);
  std::bernoulli_distribution flag(0.15);
  for (int round = 0; round < 300; ++round) {
    BoardState board = random_board(rng);
    TurnTables tables = fresh_tables();
    for (Side s : {Side::X, Side::O})
      for (bool& f : tables.avoid_flag[s]) f = flag(rng);
    for (Side s : {Side::X, Side::O}) {
      CellScores expected;
      expected.fill(1.0);
      for (const Window& w : board_windows()) {
        int xs = 0, os = 0;
        for (int k : w.cells) {
          xs += board.board_cell[static_cast<std::size_t>(k)] == 'X';
          os += board.board_cell[static_cast<std::size_t>(k)] == 'O';
        }
        const int pieces = xs + os;
        if ((xs != 0 && os != 0) || pieces < 2 || pieces == 4) continue;
        const char mark = xs != 0 ? 'X' : 'O';
        const double amount = (pieces == 3 ? 300.0 : 100.0) + (mark == mark_of(s) ? 10.0 : 0.0);
        for (int k : w.cells) {
          const auto cell = static_cast<std::size_t>(k);
          if (board.board_cell[cell] == ' ' && !tables.avoid_flag[s][cell]) expected[cell] += amount;
        }
      }
      add_window_bonus(board, tables, s);
      ASSERT_EQ(tables.cell_score[s], expected) << "round " << round << " side " << mark_of(s);
    }
  }
}

TEST(OpenLines, WindowsThroughEachCell) {
  // Rows 6 down to 1, columns A to G.
  const int expected[6][7] = {{3, 4, 5, 7, 5, 4, 3},   {4, 6, 8, 10, 8, 6, 4}, {5, 8, 11, 13, 11, 8, 5},
                              {5, 8, 11, 13, 11, 8, 5}, {4, 6, 8, 10, 8, 6, 4}, {3, 4, 5, 7, 5, 4, 3}};
  int pairs = 0;
  for (int k = 0; k < kCells; ++k) {
    const WindowsThroughCell& list = windows_through_cells()[static_cast<std::size_t>(k)];
    EXPECT_EQ(list.count, expected[6 - row_of(k)][column_of(k)]) << cell_label(k);
    for (int i = 1; i < list.count; ++i)
      EXPECT_LT(list.window[static_cast<std::size_t>(i - 1)].slot, list.window[static_cast<std::size_t>(i)].slot);
    pairs += list.count;
  }
  EXPECT_EQ(pairs, 276);
}

// Every text of blanks, X and O at every position against the eight patterns per position.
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
    for (int p = 0; p < 4; ++p) {
      const auto& list = patterns[static_cast<std::size_t>(p)];
      const bool listed = std::find(list.begin(), list.end(), text) != list.end();
      const OpenLine line = open_line_at(text, p);
      EXPECT_EQ(line.pieces != 0, listed) << '"' << text << "\" at " << p;
      if (listed) {
        EXPECT_EQ(line.pieces, 4 - static_cast<int>(std::count(text.begin(), text.end(), ' ')));
        EXPECT_EQ(line.mark, text.find('X') != std::string::npos ? 'X' : 'O');
      }
    }
  }
  EXPECT_EQ(open_line_at("", 0).pieces, 0);
  EXPECT_EQ(open_line_at(" XX", 0).pieces, 0);
}

}  // namespace
}  // namespace zantrix
