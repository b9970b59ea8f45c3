/*
 * Tests the cell numbering, the legality of moves, the texts, the move list and the detection of
 * four on Board. has_four is approached from three directions: every line with four and with three
 * stones, groups that only look like a line in the bit layout, and a comparison with the line
 * texts over random games. Bit k stands for cell k, counted up each column, and the edge cases
 * follow from that layout. Several tests name lines by their number, so they also pin the order of
 * kLines, on which the choice among several winning or blocking cells depends.
 */
#include "board/board.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/boards.hpp"

namespace zantrix {
namespace {

using testing_support::cell;
using testing_support::played;

TEST(Cell, IndexColumnRowAndLabelOfEveryCell) {
  // A set drops duplicates, so 42 entries at the end prove that no two cells share a label.
  std::set<std::string> labels;
  for (int k = 0; k < kCells; ++k) {
    const Cell c(k);
    EXPECT_EQ(c.column(), k / 6) << k;
    EXPECT_EQ(c.row(), k % 6 + 1) << k;
    EXPECT_EQ(Cell::at(c.column(), c.row()), c) << k;
    EXPECT_EQ(Cell::parse(c.label()), c) << k;
    EXPECT_EQ(c.bit(), std::uint64_t{1} << k);
    labels.insert(c.label());
  }
  EXPECT_EQ(labels.size(), 42u);
  // The index is 6 * column + row - 1 with columns counted from 0: G6 gives 6 * 6 + 6 - 1 = 41.
  EXPECT_EQ(cell("A1").index(), 0);
  EXPECT_EQ(cell("A6").index(), 5);
  EXPECT_EQ(cell("B1").index(), 6);
  EXPECT_EQ(cell("D1").index(), 18);
  EXPECT_EQ(cell("G6").index(), 41);
}

// '@' comes right before 'A' in ASCII, and "A10" and "A1 " begin with a valid label, so the lower
// bound and the exact length are both tested.
TEST(Cell, OnlyTheUpperCaseLabelsNameACell) {
  for (const char* label : {"", "A", "a1", "d1", "H1", "A0", "A7", "@1", "A1 ", " A1", "A10", "1A"})
    EXPECT_FALSE(Cell::parse(label).has_value()) << '"' << label << '"';
}

TEST(Board, EmptyBoardOpensRowOneOnly) {
  const Board board;
  for (const Cell c : kAllCells) {
    EXPECT_EQ(board.is_legal(c), c.row() == 1) << c.label();
    EXPECT_TRUE(board.is_empty(c));
    EXPECT_FALSE(board.owner(c).has_value());
  }
  for (int column = 0; column < kColumns; ++column) EXPECT_EQ(board.lowest_free(column), Cell::at(column, 1));
  EXPECT_EQ(board.move_count(), 0);
  EXPECT_FALSE(board.last_move().has_value());
  EXPECT_FALSE(board.last_mover().has_value());
  EXPECT_EQ(board.text().str(), std::string(42, '#'));
  // Exchanging the marks swaps X and O only; the '#' of an empty cell stays.
  EXPECT_EQ(board.text(Marks::exchanged).str(), std::string(42, '#'));
  EXPECT_FALSE(board.is_full());
}

TEST(Board, AMoveFillsItsCellAndOpensTheOneAbove) {
  Board board;
  board.play(cell("D1"), Side::X);
  board.play(cell("C1"), Side::O);
  board.play(cell("D2"), Side::X);
  EXPECT_EQ(board.owner(cell("D1")), Side::X);
  EXPECT_EQ(board.owner(cell("C1")), Side::O);
  EXPECT_FALSE(board.is_legal(cell("D1")));
  EXPECT_FALSE(board.is_legal(cell("D2")));
  EXPECT_TRUE(board.is_legal(cell("D3")));
  EXPECT_TRUE(board.is_legal(cell("C2")));
  // C2 is open because C1 is filled, but C3 has to wait for C2.
  EXPECT_FALSE(board.is_legal(cell("C3")));
  EXPECT_EQ(board.lowest_free(3), cell("D3"));
  EXPECT_EQ(board.stones(Side::X), cell("D1").bit() | cell("D2").bit());
  EXPECT_EQ(board.stones(Side::O), cell("C1").bit());
  EXPECT_EQ(board.moves().size(), 3u);
  EXPECT_EQ(board.moves()[1], cell("C1"));
  EXPECT_EQ(board.last_move(), cell("D2"));
  EXPECT_EQ(board.last_mover(), Side::X);
  const PerCell<int> numbers = board.move_numbers();
  EXPECT_EQ(numbers[cell("D1")], 1);
  EXPECT_EQ(numbers[cell("C1")], 2);
  EXPECT_EQ(numbers[cell("D2")], 3);
  // 0 stands for a cell without a stone, so real numbers start at 1.
  EXPECT_EQ(numbers[cell("E1")], 0);
}

TEST(Board, AFullColumnHasNoLowestFreeCell) {
  const Board board = played("G1 G2 G3 G4 G5 G6");
  EXPECT_FALSE(board.lowest_free(6).has_value());
  for (int row = 1; row <= kRows; ++row) EXPECT_FALSE(board.is_legal(Cell::at(6, row))) << row;
  // The neighbouring column must stay open: F1 is 30, and the stones of G begin at 36.
  EXPECT_EQ(board.lowest_free(5), cell("F1"));
  EXPECT_EQ(board.text().str(), std::string(36, '#') + "XOXOXO");
}

// O opens here, so D1 and D2 (18 and 19) are O's and C1 (12) is X's.
TEST(Board, TextsAsPlayedAndExchanged) {
  const Board board = played("D1 C1 D2", Side::O);
  std::string text(42, '#');
  text[18] = 'O';
  text[19] = 'O';
  text[12] = 'X';
  EXPECT_EQ(board.text().str(), text);
  EXPECT_EQ(board.text(Marks::exchanged).str(), testing_support::with_marks_swapped(text));
  // Compares the helper with a written-out text, so that the check above does not rest on the
  // helper alone.
  EXPECT_EQ(testing_support::with_marks_swapped(text), "############O#####XX######################");
}

TEST(Board, LineTextsFromTheLowestCell) {
  const Board board = played("D1 C1 D2 E1 A1");
  EXPECT_EQ(testing_support::line_cells_text(board, kLines[9]), "XX  ");   // D1 D2 D3 D4
  EXPECT_EQ(testing_support::line_cells_text(board, kLines[21]), "X OX");  // A1 B1 C1 D1
  EXPECT_EQ(testing_support::line_cells_text(board, kLines[22]), " OXO");  // B1 C1 D1 E1
  // The text starts at D1, the lowest cell, although A4 is the leftmost one.
  EXPECT_EQ(testing_support::line_cells_text(board, kLines[45]), "X   ");  // D1 C2 B3 A4
}

// X on the line's four cells, each column below them filled with O; with `all_four` false
// the last of the four is O's instead.
Board line_of_x(const Line& line, bool all_four) {
  // Columns are filled from row 1 upwards so that each play is legal, and a column the line does
  // not touch keeps top at 0 and stays empty. The sides need not alternate, since play() takes the
  // side it is given.
  Board board;
  for (int column = 0; column < kColumns; ++column) {
    int top = 0;
    for (const Cell c : line.cells)
      if (c.column() == column) top = std::max(top, c.row());
    for (int row = 1; row <= top; ++row) {
      const Cell c = Cell::at(column, row);
      const bool on_line = std::find(line.cells.begin(), line.cells.end(), c) != line.cells.end();
      board.play(c, on_line && (all_four || c != line.cells[3]) ? Side::X : Side::O);
    }
  }
  return board;
}

TEST(Board, FourOnEveryLineAndNotOnThreeOfIt) {
  for (const Line& line : kLines) {
    std::string labels;
    for (const Cell c : line.cells) labels += c.label() + " ";
    EXPECT_TRUE(line_of_x(line, true).has_four(Side::X)) << labels;
    // X has only three stones on this board, so no other line can supply a four by accident.
    EXPECT_FALSE(line_of_x(line, false).has_four(Side::X)) << labels;
  }
}

// Stones four steps apart in the bit layout that are no line: a column's top and the next
// column's bottom, and the diagonals that would leave the board at row 6 or row 1.
TEST(Board, NoFourAcrossTheEdgesOfTheBitLayout) {
  struct Case {
    const char* what;
    const char* x;
    const char* o;
  };
  // The X cells are evenly spaced as bits: 4, 5, 6, 7 by 1; 5, 12, 19, 26 by 7; 0, 5, 10, 15 and
  // 14, 19, 24, 29 by 5. A test that only shifts and combines the bits, blind to column ends,
  // would report a four each time. The O stones fill the cells underneath.
  const Case cases[]{
      {"up a column into the next", "A5 A6 B1 B2", "A1 A2 A3 A4"},
      {"rising to the right over row 6", "A6 C1 D2 E3", "A1 A2 A3 A4 A5 D1 E1 E2"},
      {"falling to the right under row 1", "A1 A6 B5 C4", "A2 A3 A4 A5 B1 B2 B3 B4 C1 C2 C3"},
      {"falling to the right under row 1", "C3 D2 E1 E6", "C1 C2 D1 E2 E3 E4 E5"},
  };
  for (const Case& c : cases) {
    const Board board = testing_support::stacked(c.x, c.o);
    EXPECT_FALSE(board.has_four(Side::X)) << c.what;
  }
}

// Against the plain rule on random games: a side has four when one of the 69 lines holds
// four of its stones.
TEST(Board, FourMatchesTheLinesOnRandomGames) {
  // The fixed seed repeats the same games on every run. The remainder lies between 0 and 42, the
  // possible numbers of moves.
  std::mt19937 random(42);
  for (int round = 0; round < 500; ++round) {
    const Board board = testing_support::random_game(random, static_cast<int>(random() % 43));
    for (const Side side : kBothSides) {
      bool four = false;
      for (const Line& line : kLines)
        four = four || testing_support::line_cells_text(board, line) == std::string(4, mark_of(side));
      ASSERT_EQ(board.has_four(side), four) << board.text().str();
    }
  }
}

TEST(Board, FullOnlyAfterTheFortySecondMove) {
  const std::vector<Cell> moves = testing_support::cells(
      "E1 B1 G1 C1 B2 A1 B3 E2 E3 C2 E4 B4 D1 G2 D2 D3 B5 A2 E5 G3 G4 "
      "B6 C3 D4 C4 D5 C5 C6 G5 F1 F2 A3 F3 E6 G6 F4 F5 F6 A4 A5 D6 A6");
  Board board;
  Side side = Side::X;
  for (const Cell c : moves) {
    // Checked before each move, so the board with 41 stones must not pass as full.
    EXPECT_FALSE(board.is_full()) << board.move_count();
    board.play(c, side);
    side = other(side);
  }
  EXPECT_TRUE(board.is_full());
  EXPECT_EQ(board.move_count(), 42);
  EXPECT_FALSE(board.has_four(Side::X));
  EXPECT_FALSE(board.has_four(Side::O));
  for (const Cell c : kAllCells) EXPECT_FALSE(board.is_legal(c)) << c.label();
}

TEST(Board, EarlierPositionsReplayTheFirstMoves) {
  const Board board = played("D1 C1 D2 C2 E1 F1 B1", Side::O);
  for (int n = 0; n <= board.move_count(); ++n) {
    const Board earlier = testing_support::board_after_first(board, n);
    EXPECT_EQ(earlier.move_count(), n);
    EXPECT_TRUE(std::equal(earlier.moves().begin(), earlier.moves().end(), board.moves().begin()));
    // With O opening, a replay that assumed X to go first would give every stone to the wrong side
    // and fail here.
    for (const Cell c : earlier.moves()) EXPECT_EQ(earlier.owner(c), board.owner(c));
  }
  EXPECT_EQ(testing_support::board_after_first(board, board.move_count()), board);
  EXPECT_EQ(testing_support::board_after_first(board, 0), Board{});
}

TEST(Board, LineTextsOfEmptyCellsAreBlank) {
  const Board empty;
  for (const Line& line : kLines) EXPECT_EQ(testing_support::line_cells_text(empty, line), "    ");
  // X on D1: the seven lines through it show it at its place, the other 62 stay blank.
  const Board board = played("D1");
  const std::vector<std::pair<int, std::string>> through{{9, "X   "},  {21, "   X"}, {22, "  X "}, {23, " X  "},
                                                         {24, "X   "}, {45, "X   "}, {57, "X   "}};
  for (const auto& [line, text] : through)
    EXPECT_EQ(testing_support::line_cells_text(board, kLines[static_cast<std::size_t>(line)]), text) << line;
  // Each comparison adds 0 or 1. 69 - 7 = 62 blank lines show that no line beyond the seven listed
  // contains D1.
  int blank = 0;
  for (const Line& line : kLines) blank += testing_support::line_cells_text(board, line) == "    ";
  EXPECT_EQ(blank, 62);
}

TEST(Board, FoursShowOnTheirLines) {
  struct Case {
    const char* x;
    const char* o;
    int line;
    char mark;
  };
  const Case cases[]{{"", "A1 A2 A3 A4", 0, 'O'},
                     {"A1 A2", "A3 A4 A5 A6", 2, 'O'},
                     {"B1 C2 D3 E4 C1 D1 D2 E1 E3", "E2", 60, 'X'},
                     {"G3 F4 E5 D6 G1 F2 E1 E3 D1 D2", "G2 F1 F3 E2 E4 D3 D4 D5", 56, 'X'}};
  for (const Case& c : cases) {
    const Board board = testing_support::stacked(c.x, c.o);
    EXPECT_EQ(testing_support::line_cells_text(board, kLines[static_cast<std::size_t>(c.line)]), std::string(4, c.mark))
        << c.line;
    EXPECT_TRUE(board.has_four(c.mark == 'X' ? Side::X : Side::O)) << c.line;
  }
}

// A caller fault, never made in play: the debug build stops at it.
TEST(BoardDeathTest, OnlyLegalCellsArePlayed) {
  Board board = played("D1");
  EXPECT_DEBUG_DEATH(board.play(cell("D1"), Side::O), "legal");
  EXPECT_DEBUG_DEATH(board.play(cell("D3"), Side::O), "legal");
  Board full;
  // Each row goes to a single side, so fours appear before the board is full; play() has to accept
  // moves after them.
  for (const Cell c : kAllCells) full.play(c, c.row() % 2 == 0 ? Side::X : Side::O);
  EXPECT_DEBUG_DEATH(full.play(cell("A1"), Side::X), "at most 42 moves");
  // Without the checks of a debug build the faulty plays change nothing.
  EXPECT_EQ(board, played("D1"));
  EXPECT_EQ(full.move_count(), 42);
}

}  // namespace
}  // namespace zantrix
