/*
 * Pins the table of four-in-a-row lines: its exact order, its split into four direction families
 * and the bit mask of each line. The count of lines through each cell then ties the table to a
 * board of 7 columns and 6 rows. Lines are turned into text such as "A1 A2 A3 A4", so that a
 * failure shows cells instead of bits.
 */
#include "board/lines.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zantrix {
namespace {

std::string labels(const Line& line) {
  std::string out;
  for (const Cell c : line.cells) out += (out.empty() ? "" : " ") + c.label();
  return out;
}

// The whole order: the win or block finder keeps the last of several matches.
TEST(Lines, AllSixtyNineInTheirOrder) {
  const char* const expected[kLineCount]{
      "A1 A2 A3 A4", "A2 A3 A4 A5", "A3 A4 A5 A6", "B1 B2 B3 B4", "B2 B3 B4 B5", "B3 B4 B5 B6", "C1 C2 C3 C4",
      "C2 C3 C4 C5", "C3 C4 C5 C6", "D1 D2 D3 D4", "D2 D3 D4 D5", "D3 D4 D5 D6", "E1 E2 E3 E4", "E2 E3 E4 E5",
      "E3 E4 E5 E6", "F1 F2 F3 F4", "F2 F3 F4 F5", "F3 F4 F5 F6", "G1 G2 G3 G4", "G2 G3 G4 G5", "G3 G4 G5 G6",
      "A1 B1 C1 D1", "B1 C1 D1 E1", "C1 D1 E1 F1", "D1 E1 F1 G1", "A2 B2 C2 D2", "B2 C2 D2 E2", "C2 D2 E2 F2",
      "D2 E2 F2 G2", "A3 B3 C3 D3", "B3 C3 D3 E3", "C3 D3 E3 F3", "D3 E3 F3 G3", "A4 B4 C4 D4", "B4 C4 D4 E4",
      "C4 D4 E4 F4", "D4 E4 F4 G4", "A5 B5 C5 D5", "B5 C5 D5 E5", "C5 D5 E5 F5", "D5 E5 F5 G5", "A6 B6 C6 D6",
      "B6 C6 D6 E6", "C6 D6 E6 F6", "D6 E6 F6 G6", "D1 C2 B3 A4", "E1 D2 C3 B4", "D2 C3 B4 A5", "F1 E2 D3 C4",
      "E2 D3 C4 B5", "D3 C4 B5 A6", "G1 F2 E3 D4", "F2 E3 D4 C5", "E3 D4 C5 B6", "G2 F3 E4 D5", "F3 E4 D5 C6",
      "G3 F4 E5 D6", "D1 E2 F3 G4", "C1 D2 E3 F4", "D2 E3 F4 G5", "B1 C2 D3 E4", "C2 D3 E4 F5", "D3 E4 F5 G6",
      "A1 B2 C3 D4", "B2 C3 D4 E5", "C3 D4 E5 F6", "A2 B3 C4 D5", "B3 C4 D5 E6", "A3 B4 C5 D6",
  };
  for (int i = 0; i < kLineCount; ++i) EXPECT_EQ(labels(kLines[static_cast<std::size_t>(i)]), expected[i]) << i;
}

TEST(Lines, FamiliesAndMasks) {
  // A column of 6 holds 3 lines, so 7 columns give 21; a row of 7 holds 4, so 6 rows give 24; each
  // diagonal direction has 4 * 3 = 12. The starts are the running sums 0, 21, 45 and 57, and the
  // total is 69.
  const struct {
    LineFamily family;
    int first;
    int count;
  } families[]{{LineFamily::vertical, 0, 21},
               {LineFamily::horizontal, 21, 24},
               {LineFamily::rising_left, 45, 12},
               {LineFamily::rising_right, 57, 12}};
  for (const auto& f : families)
    for (int i = f.first; i < f.first + f.count; ++i)
      EXPECT_EQ(kLines[static_cast<std::size_t>(i)].family, f.family) << i;
  for (const Line& line : kLines) {
    // Rebuilt from the cells so that mask and cells cannot drift apart. The bit count catches a
    // repeated cell, which would set the same bit twice and leave fewer than 4.
    std::uint64_t mask = 0;
    for (const Cell c : line.cells) mask |= c.bit();
    EXPECT_EQ(line.mask, mask) << labels(line);
    EXPECT_EQ(std::popcount(line.mask), 4) << labels(line);
  }
}

// 3 to 13 lines pass through a cell, 276 cell-line pairs in all.
TEST(Lines, LinesThroughEachCell) {
  // Rows 6 down to 1, columns A to G.
  const int expected[6][7] = {{3, 4, 5, 7, 5, 4, 3},    {4, 6, 8, 10, 8, 6, 4}, {5, 8, 11, 13, 11, 8, 5},
                              {5, 8, 11, 13, 11, 8, 5}, {4, 6, 8, 10, 8, 6, 4}, {3, 4, 5, 7, 5, 4, 3}};
  int pairs = 0;
  for (const Cell c : kAllCells) {
    int through = 0;
    for (const Line& line : kLines) through += (line.mask & c.bit()) != 0;
    // The table starts at row 6, hence 6 - row. D1 reads expected[5][3] = 7: one vertical, four
    // horizontals and two diagonals.
    EXPECT_EQ(through, expected[6 - c.row()][c.column()]) << c.label();
    pairs += through;
  }
  // Each of the 69 lines is counted once for each of its 4 cells: 69 * 4 = 276.
  EXPECT_EQ(pairs, 276);
}

}  // namespace
}  // namespace zantrix
