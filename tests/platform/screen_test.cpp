/*
 * These tests drive the fake platform's screen of 30 rows by 80 columns through printing, fitting,
 * tabbing, clearing and entry. What is printed shows up in two records that the tests compare: the
 * grid, which holds the visible rows and the cursor, and the transcript, a running text that also
 * keeps what has scrolled off or been cleared. Order matters within a test, since the cursor left
 * by one call decides whether the next one wraps, scrolls or starts a new line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/screen_grid.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

TEST(Screen, FitStartsANewLineOnlyWhenThePieceWouldPassColumn80) {
  struct Case {
    std::size_t printed;  // characters already on the line
    std::size_t piece;
    bool new_line;
  };
  // The sum decides: 10 + 70 = 80 still fits, 10 + 71 = 81 does not. An empty piece fits even on a
  // full line.
  const std::vector<Case> cases{
      {0, 81, false},                                                 // column 1 never moves, however long the piece
      {10, 70, false},                                                // last character in column 80
      {10, 71, true},  {79, 1, false}, {79, 2, true}, {80, 1, true},  // cursor waiting past column 80
      {80, 0, false},
  };
  for (const Case& c : cases) {
    FakePlatform p;
    p.screen_print(std::string(c.printed, 'a'), false);
    p.screen_fit_line(c.piece);
    EXPECT_EQ(p.screen.row(), c.new_line ? 2 : 1) << c.printed << " + " << c.piece;
    EXPECT_EQ(p.transcript, std::string(c.printed, 'a') + (c.new_line ? "\n" : "")) << c.printed << " + " << c.piece;
  }
}

TEST(Screen, ALineOf80TakesOneRowAndTheEighty1stCharacterWraps) {
  struct Case {
    std::size_t length;
    int row_after_line_end;
    std::string transcript;
  };
  // The wrap waits for a character that needs it. After 80 characters the line end alone moves to
  // row 2; the 81st wraps first, so its line end reaches row 3.
  const std::vector<Case> cases{
      {79, 2, std::string(79, 'x') + "\n"},
      {80, 2, std::string(80, 'x') + "\n"},
      {81, 3, std::string(80, 'x') + "\nx\n"},
  };
  for (const Case& c : cases) {
    FakePlatform p;
    p.screen_print(std::string(c.length, 'x'), true);
    EXPECT_EQ(p.screen.row(), c.row_after_line_end) << c.length;
    EXPECT_EQ(p.screen.column(), 1) << c.length;
    EXPECT_EQ(p.transcript, c.transcript) << c.length;
    EXPECT_EQ(p.screen.row_trimmed(1), std::string(std::min<std::size_t>(c.length, 80), 'x'));
  }
}

TEST(Screen, TabWrapsColumnsAbove80AndStartsANewLineWhenAlreadyPast) {
  struct Case {
    std::size_t printed;
    int column;
    std::string transcript;  // of the tab alone
    int row, column_after;
  };
  // Columns above 80 count on from column 1 again: 90 becomes 10, so nine spaces, while 160
  // becomes 80, not 0. Column 0 moves nothing. With 20 printed the cursor is in column 21, past
  // 11, hence the new line.
  const std::vector<Case> cases{
      {0, 11, std::string(10, ' '), 1, 11},
      {0, 90, std::string(9, ' '), 1, 10},
      {0, 160, std::string(79, ' '), 1, 80},
      {0, 0, "", 1, 1},
      {10, 11, "", 1, 11},
      {20, 11, std::string("\n") + std::string(10, ' '), 2, 11},
      {80, 90, std::string("\n") + std::string(9, ' '), 2, 10},
  };
  for (const Case& c : cases) {
    FakePlatform p;
    p.screen_print(std::string(c.printed, 'a'), false);
    // Only the text record is emptied; the grid keeps its cursor, from which the tab is measured.
    p.transcript.clear();
    p.screen_tab_to(c.column);
    EXPECT_EQ(p.transcript, c.transcript) << c.printed << " tab " << c.column;
    EXPECT_EQ(p.screen.row(), c.row) << c.printed << " tab " << c.column;
    EXPECT_EQ(p.screen.column(), c.column_after) << c.printed << " tab " << c.column;
  }
}

TEST(Screen, BannerLineAfterTab90StartsInColumn10) {
  FakePlatform p;
  p.screen_tab_to(90);
  p.screen_print("             { THE Veltro ZANTRIX PROGRAM V(7X6) }  ", true);
  // The tab leaves 9 spaces and the text brings 13 more, so the brace has index 22.
  EXPECT_EQ(p.screen.row_text(1).find('{'), 22u);  // column 23
  EXPECT_EQ(p.screen.row(), 2);
}

TEST(Screen, TextPastRow30ScrollsUp) {
  FakePlatform p;
  // The last print has no line end; with one, the screen would scroll again and L3 would be on
  // top.
  for (int i = 1; i <= 31; ++i) p.screen_print(std::string("L").append(std::to_string(i)), i < 31);
  EXPECT_EQ(p.screen.row_trimmed(1), "L2");
  EXPECT_EQ(p.screen.row_trimmed(29), "L30");
  EXPECT_EQ(p.screen.row_trimmed(30), "L31");
  EXPECT_EQ(p.screen.row(), 30);

  // A wrap on the bottom row scrolls too.
  p.screen_print(std::string(80 - 3, 'w') + "zz", false);
  // L31 fills three columns and 77 w's the rest, so the first z forces the wrap.
  EXPECT_EQ(p.screen.row_trimmed(29), "L31" + std::string(77, 'w'));
  EXPECT_EQ(p.screen.row_trimmed(30), "zz");
}

TEST(Screen, TranscriptOfASmallScreen) {
  FakePlatform p;
  p.screen_print("old", true);
  p.screen_clear();
  p.screen_print("", true);
  p.screen_tab_to(5);
  p.screen_print("ONE", false);
  // Seven characters are on the line, and 7 + 78 = 85 passes 80, so the dashes start a new row.
  p.screen_fit_line(78);
  p.screen_print(std::string(78, '-'), true);
  p.screen_print(" ENTER HOW MANY GAMES TO PLAY ", false);
  p.screen_print("? ", false);
  p.entries.push_back("12x");
  EXPECT_EQ(p.read_entry(EntryPurpose::count), "12");
  EXPECT_EQ(p.transcript, "old\n\f\n    ONE\n" + std::string(78, '-') + "\n ENTER HOW MANY GAMES TO PLAY ? 12\n");
  // The screen is the text after the last form feed, one row per line.
  EXPECT_EQ(p.screen.row_trimmed(1), "");
  EXPECT_EQ(p.screen.row_trimmed(2), "    ONE");
  EXPECT_EQ(p.screen.row_trimmed(4), " ENTER HOW MANY GAMES TO PLAY ? 12");
  EXPECT_EQ(p.screen.row(), 5);
}

TEST(Screen, AnEntryThatWrapsIsEchoedWithTheWrap) {
  FakePlatform p;
  p.screen_print(std::string(70, '.') + "? ", false);
  p.entries.push_back(std::string(12, 'k'));
  // The prompt takes 72 columns, leaving room for 8 of the 12 characters. The wrap shows only in
  // the echo, not in the returned entry.
  EXPECT_EQ(p.read_entry(EntryPurpose::answer), std::string(12, 'k'));
  EXPECT_EQ(p.transcript, std::string(70, '.') + "? " + std::string(8, 'k') + "\n" + std::string(4, 'k') + "\n");
}

TEST(Screen, EraseTakesBackTheLastCharacterAcrossAWrap) {
  ScreenGrid grid;
  grid.print(std::string(81, 'e'));
  // Emptying row 2 leaves the cursor there; only the next erase steps back to row 1.
  grid.erase_last();
  EXPECT_EQ(grid.row(), 2);
  EXPECT_EQ(grid.column(), 1);
  grid.erase_last();
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(grid.column(), 80);
  EXPECT_EQ(grid.row_trimmed(1), std::string(79, 'e'));
  EXPECT_EQ(grid.row_trimmed(2), "");
  ScreenGrid home;
  home.erase_last();  // nothing before the first cell: no change
  EXPECT_EQ(home.column(), 1);
}

TEST(Screen, ProgramEndShowsItsPromptOnRow30) {
  FakePlatform p;
  p.screen_print("last line", true);
  try {
    p.program_end();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exit_code, 0);
  }
  // One of the 29 line ends belongs to the printed line; the other 28 lead from row 2 to row 30.
  EXPECT_EQ(p.transcript, "last line" + std::string(29, '\n') + "Press any key to continue");
  EXPECT_EQ(p.screen.row_trimmed(30), "Press any key to continue");
}

TEST(Screen, RestartClearsTheScreenAndTheGenerator) {
  FakePlatform p;
  // Draws once so that the state check below has a used generator to look at.
  p.random().next();
  p.screen_print("summary", true);
  p.reset_for_restart();
  EXPECT_EQ(p.random().state, RandomGenerator::kStartState);
  EXPECT_EQ(p.screen.row_trimmed(1), "");
  EXPECT_EQ(p.transcript.back(), '\f');
}

TEST(Screen, FakeEntriesGoThroughTheLineEditorAndStopWhenTheScriptEnds) {
  FakePlatform p;
  // The x is refused, so the backspace removes the 3 and leaves just the 2. The fifth 9 is dropped
  // as well.
  p.entries = {"a,b", "3x\b2", "99999"};
  EXPECT_EQ(p.read_entry(EntryPurpose::answer), "ab");
  EXPECT_EQ(p.read_entry(EntryPurpose::menu_choice), "2");
  EXPECT_EQ(p.read_entry(EntryPurpose::menu_choice), "9999");
  EXPECT_FALSE(p.stop_requested());
  // Using up the last entry requests no stop; the read that finds none does, and it echoes
  // nothing.
  EXPECT_EQ(p.read_entry(EntryPurpose::answer), "");
  EXPECT_TRUE(p.stop_requested());
  EXPECT_EQ(p.transcript, "ab\n2\n9999\n");
}

}  // namespace
}  // namespace zantrix
