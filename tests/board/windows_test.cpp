/*
 * Checks the four-cell windows listed by board_windows and the texts build_windows makes of them
 * from the board. Slot numbers have gaps, so the tests pin which slots are used, which cells some
 * of them hold, and that the unused ones keep an empty text. The board tests begin with a reset
 * and set-up, write marks straight into cells, call build_windows and then read window_text by
 * slot.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/game_reset.hpp"
#include "board/windows.hpp"
#include "game/game_state.hpp"

namespace zantrix {
namespace {

std::string labels(const Window& w) {
  std::string out;
  for (int k : w.cells) {
    if (!out.empty()) out += ' ';
    out += cell_label(k);
  }
  return out;
}

// Searches by slot number, because the gaps make a slot differ from its position in the list. An
// unused slot throws, which fails the calling test.
const Window& window_at(int slot) {
  for (const Window& w : board_windows())
    if (w.slot == slot) return w;
  throw std::out_of_range("no window in slot");
}

TEST(Windows, SixtyNineWindowsInAscendingSlots) {
  std::set<int> slots;
  // Starting at -1 lets slot 0 pass, and the strict comparison rules out duplicates as well as
  // disorder.
  int previous = -1;
  for (const Window& w : board_windows()) {
    EXPECT_GT(w.slot, previous);
    previous = w.slot;
    slots.insert(w.slot);
  }
  EXPECT_EQ(slots.size(), 69u);
  // The 61 gaps and the 69 windows together make up slots 0 to 129.
  const std::set<int> empty_slots{3,  4,  8,  9,  13, 14, 18, 19, 23, 24, 28, 29, 33, 34, 35, 36,  37,  38,  39,  44,  49,
                                  54, 59, 64, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 89, 90,  93,  94,  95,  97,  98,
                                  99, 100, 101, 102, 103, 104, 105, 107, 110, 114, 118, 119, 122, 123, 125, 126, 127, 128, 129};
  EXPECT_EQ(empty_slots.size(), 61u);
  for (int s : empty_slots) EXPECT_EQ(slots.count(s), 0u) << s;
}

TEST(Windows, SlotTableSamples) {
  // Vertical windows advance five slots per column and use the first three: column G, index 6,
  // starts at 30, so its third window is slot 32.
  const std::vector<std::pair<int, std::string>> cases{
      {0, "A1 A2 A3 A4"},   {2, "A3 A4 A5 A6"},   {32, "G3 G4 G5 G6"},  {40, "A1 B1 C1 D1"},  {68, "D6 E6 F6 G6"},
      {80, "D1 C2 B3 A4"},  {85, "D3 C4 B5 A6"},  {86, "G1 F2 E3 D4"},  {92, "F3 E4 D5 C6"},  {96, "G3 F4 E5 D6"},
      {106, "D1 E2 F3 G4"}, {108, "C1 D2 E3 F4"}, {111, "B1 C2 D3 E4"}, {115, "A1 B2 C3 D4"}, {124, "A3 B4 C5 D6"},
  };
  for (const auto& [slot, cells] : cases) EXPECT_EQ(labels(window_at(slot)), cells) << slot;
}

class BoardWithWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state(game);
    board_setup(game.board);
  }
  // Writes the cell alone, without turn order or support from below, so marks may float. The label
  // must be valid, as the parse result is dereferenced unchecked.
  void put(const char* label, char mark) { game.board.board_cell[static_cast<std::size_t>(*parse_cell_label(label))] = mark; }
  Game game;
};

TEST_F(BoardWithWindows, EmptyBoardBuildsFourBlanksAndLeavesOtherSlotsEmpty) {
  build_windows(game.board);
  int blanks = 0;
  for (const std::string& text : game.board.window_text) {
    // Four blanks mean a window that was built over empty cells; an empty string means a slot
    // without a window.
    if (text == "    ") ++blanks;
    else EXPECT_EQ(text, "");
  }
  EXPECT_EQ(blanks, 69);
}

TEST_F(BoardWithWindows, WindowsThroughD1) {
  put("D1", 'X');
  build_windows(game.board);
  // The mark's place follows the window's own cell order: D1 is last in slot 40 (A1 B1 C1 D1) but
  // first in slot 80 (D1 C2 B3 A4).
  const std::vector<std::pair<int, std::string>> through{{15, "X   "}, {40, "   X"}, {41, "  X "}, {42, " X  "},
                                                         {43, "X   "}, {80, "X   "}, {106, "X   "}};
  for (const auto& [slot, text] : through) EXPECT_EQ(game.board.window_text[static_cast<std::size_t>(slot)], text) << slot;
  int untouched = 0;
  for (const std::string& text : game.board.window_text) untouched += text == "    ";
  // Seven windows contain D1, which leaves 69 - 7 = 62 blank.
  EXPECT_EQ(untouched, 62);
}

TEST_F(BoardWithWindows, FoursShowInTheirSlots) {
  struct Case {
    std::vector<const char*> cells;
    char mark;
    int slot;
  };
  const std::vector<Case> cases{{{"A1", "A2", "A3", "A4"}, 'O', 0},
                                {{"A3", "A4", "A5", "A6"}, 'O', 2},
                                {{"B1", "C2", "D3", "E4"}, 'X', 111},
                                {{"G3", "F4", "E5", "D6"}, 'X', 96}};
  for (const Case& c : cases) {
    // Called again by hand, since all cases share one fixture and the marks of the case before
    // would otherwise stay on the board.
    SetUp();
    for (const char* cell : c.cells) put(cell, c.mark);
    build_windows(game.board);
    EXPECT_EQ(game.board.window_text[static_cast<std::size_t>(c.slot)], std::string(4, c.mark)) << c.slot;
  }
}

}  // namespace
}  // namespace zantrix
