/*
 * Runs find_win_or_block on small hand-made positions and checks which cell it picks, and whether
 * that cell finishes the side's own four or only stops the other's. The first test walks a table
 * of cases: a board is built on supports, the finder is asked, and the found cell is tried on a
 * copy of the board. The second changes one board between calls to show that the answer follows
 * the stones now on it.
 */
#include "player/win_or_block.hpp"

#include <gtest/gtest.h>

#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using testing_support::supported;

enum class Forced { win, block };

// What the found cell does for the side: completes its own four, or only takes the cell
// that completes the opponent's.
Forced what_it_does(Board board, Cell found, Side side) {
  // The board came by value, so this trial move leaves the caller's board as it was.
  board.play(found, side);
  return board.has_four(side) ? Forced::win : Forced::block;
}

struct FinderCase {
  const char* why;
  const char* x;  // on supports (see testing_support::supported)
  const char* o;
  Side side;
  const char* cell;  // "" for none
  // Not read when cell is "", so the rows without an answer carry win as a filler.
  Forced kind;
};

TEST(WinOrBlock, ChoosesByGapPositionThenLineWinBeforeBlock) {
  const Side X = Side::X;
  const Side O = Side::O;
  const auto win = Forced::win;
  const auto block = Forced::block;
  const std::vector<FinderCase> cases{
      {"empty board", "", "", X, "", win},
      {"lines of two or of both sides", "B1 C1 F1", "D1 E2", X, "", win},
      {"own win before the opponent's block", "A1 A2 A3", "B1 C1 D1", X, "A4", win},
      {"own win before the opponent's block, O", "A1 A2 A3", "B1 C1 D1", O, "E1", win},
      {"block", "", "B1 C1 D1", X, "E1", block},
      {"block, O", "A1 A2 A3", "", O, "A4", block},
      {"E1 at position 4 over A1 at position 1", "B1 C1 D1", "", X, "E1", win},
      {"position 4 of a column over position 1 of a later diagonal", "C1 C2 C3 E2 F3 G4", "", X, "C4", win},
      {"equal positions: the later line, G4 over A4", "A1 A2 A3 G1 G2 G3", "", X, "G4", win},
      {"equal positions: a row after a column", "A1 A2 A3 B4 C4 D4 E3", "E1 E2", X, "E4", win},
      {"a gap that is not playable yet passes nothing", "B2 C2 D2", "", X, "", win},
      {"the same gap once the cell below is filled", "B2 C2 D2", "A1", X, "A2", win},
      {"an unplayable later gap leaves the earlier playable one", "B2 C2 D2", "A1 B1 C1", X, "A2", win},
      {"an unplayable gap gives way to a playable one", "B2 C2 D2", "E1", X, "E2", win},
  };
  for (const FinderCase& c : cases) {
    const Board board = supported(c.x, c.o);
    const std::optional<Cell> found = find_win_or_block(board, c.side);
    if (*c.cell == '\0') {
      EXPECT_FALSE(found.has_value()) << c.why;
      continue;
    }
    // ASSERT ends the test here, because the next lines dereference found.
    ASSERT_TRUE(found.has_value()) << c.why;
    EXPECT_EQ(found->label(), c.cell) << c.why;
    EXPECT_EQ(what_it_does(board, *found, c.side), c.kind) << c.why;
  }
}

TEST(WinOrBlock, ReadsTheBoardAsItStands) {
  Board board = testing_support::stacked("B1 C1", "");
  EXPECT_FALSE(find_win_or_block(board, Side::O).has_value());
  board.play(cell("D1"), Side::X);
  // X on B1 C1 D1 leaves two gaps, A1 at position 1 of A1-D1 and E1 at position 4 of B1-E1; the
  // higher position is chosen.
  EXPECT_EQ(find_win_or_block(board, Side::O), cell("E1"));
  EXPECT_EQ(testing_support::line_cells_text(board, kLines[21]), " XXX");  // A1 B1 C1 D1
}

}  // namespace
}  // namespace zantrix
