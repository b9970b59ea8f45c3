#include <gtest/gtest.h>

#include "support/scoring_fixtures.hpp"
#include "player/win_or_block.hpp"

namespace zantrix {
namespace {

using namespace testing_player;

struct FinderCase {
  const char* why;
  const char* x;
  const char* o;
  Side side;
  const char* move_cell;
  std::int16_t can_win;
  std::int16_t must_block;
};

TEST(WinOrBlock, ChoosesByGapPositionThenSlotWinBeforeBlock) {
  const Side X = Side::X;
  const Side O = Side::O;
  const std::vector<FinderCase> cases{
      {"empty board", "", "", X, "", 0, 0},
      {"lines of two or of both marks", "B1 C1 F1", "D1 E2", X, "", 0, 0},
      {"own win before the foe's block", "A1 A2 A3", "B1 C1 D1", X, "A4", 1, 0},
      {"own win before the foe's block, O", "A1 A2 A3", "B1 C1 D1", O, "E1", 1, 0},
      {"block", "", "B1 C1 D1", X, "E1", 0, 1},
      {"block, O", "A1 A2 A3", "", O, "A4", 0, 1},
      {"E1 at position 4 over A1 at position 1", "B1 C1 D1", "", X, "E1", 1, 0},
      {"position 4 of a column over position 1 of a later diagonal", "C1 C2 C3 E2 F3 G4", "", X, "C4", 1, 0},
      {"equal positions: the later slot, G4 over A4", "A1 A2 A3 G1 G2 G3", "", X, "G4", 1, 0},
      {"equal positions: a row window after a column window", "A1 A2 A3 B4 C4 D4 E3", "E1 E2", X, "E4", 1, 0},
      {"a gap that is not playable yet passes nothing", "B2 C2 D2", "", X, "", 0, 0},
      {"the same gap once the cell below is filled", "B2 C2 D2", "A1", X, "A2", 1, 0},
      {"an unplayable later gap leaves the earlier playable one", "B2 C2 D2", "A1 B1 C1", X, "A2", 1, 0},
      {"an unplayable gap gives way to a playable one", "B2 C2 D2", "E1", X, "E2", 1, 0},
  };
  for (const FinderCase& c : cases) {
    BoardState board = board_with(c.x, c.o);
    board.move_cell = "G6";
    FinderFlags flags;
    flags.can_win[other(c.side)] = 1;
    flags.must_block[other(c.side)] = 1;
    flags.can_win[c.side] = 1;
    flags.must_block[c.side] = 1;
    find_win_or_block(board, flags, c.side);
    EXPECT_EQ(board.move_cell, c.move_cell) << c.why;
    EXPECT_EQ(flags.can_win[c.side], c.can_win) << c.why;
    EXPECT_EQ(flags.must_block[c.side], c.must_block) << c.why;
    EXPECT_EQ(flags.can_win[other(c.side)], 1) << c.why;
    EXPECT_EQ(flags.must_block[other(c.side)], 1) << c.why;
  }
}

TEST(WinOrBlock, BuildsTheWindowsFromTheCurrentBoard) {
  BoardState board = board_with("B1 C1", "");
  board.board_cell[at("D1")] = 'X';  // window texts never built for this board
  FinderFlags flags;
  find_win_or_block(board, flags, Side::O);
  EXPECT_EQ(board.move_cell, "E1");
  EXPECT_EQ(flags.must_block[Side::O], 1);
  EXPECT_EQ(board.window_text[40], " XXX");
}

}  // namespace
}  // namespace zantrix
