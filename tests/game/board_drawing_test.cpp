/*
 * Checks draw_board on the in-memory platform from two sides: the text printed since the last
 * clear, and the screen rows and cursor position it leaves. Six row strings are expanded to the
 * full twenty-line picture, which is then padded for comparison with the screen or joined with
 * line ends for comparison with the transcript. The boards run from empty through two moves to
 * full, and one drawing starts on a screen already filled with text.
 */
#include <array>
#include <set>
#include <string>

#include "game/board_drawing.hpp"

#include <gtest/gtest.h>

#include "board/board_rows.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

const std::array<std::string, 6> kEmptyRows{
    "          A6=      B6=      C6=      D6=      E6=      F6=      G6=    ",
    "          A5=      B5=      C5=      D5=      E5=      F5=      G5=    ",
    "          A4=      B4=      C4=      D4=      E4=      F4=      G4=    ",
    "          A3=      B3=      C3=      D3=      E3=      F3=      G3=    ",
    "          A2=      B2=      C2=      D2=      E2=      F2=      G2=    ",
    "          A1=      B1=      C1=      D1=      E1=      F1=      G1=    ",
};
const std::string kRowOneAfterD1XC1O = "          A1=      B1=      C1= O02  D1= X01  E1=      F1=      G1=    ";

// The 20 screen lines of the drawing: two empty lines before every row line, from row 6
// down to row 1, and two after the last.
std::array<std::string, 20> picture(const std::array<std::string, 6>& rows) {
  std::array<std::string, 20> lines{};
  for (std::size_t i = 0; i < rows.size(); ++i) lines[3 * i + 2] = rows[i];
  return lines;
}

// What was printed since the latest clear, one entry per ended line.
std::string since_last_clear(const FakePlatform& platform) {
  // Without a clear, rfind returns npos, and npos + 1 wraps to 0, so the whole transcript is
  // returned.
  return platform.transcript.substr(platform.transcript.rfind('\f') + 1);
}

// The line must not be longer than the screen is wide: the subtraction is unsigned and would wrap
// to a huge count.
std::string padded(const std::string& line) { return line + std::string(kScreenColumns - line.size(), ' '); }

std::string printed(const std::array<std::string, 20>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A full board in 42 legal moves, X first, on which nobody ever has four.
constexpr const char* kDrawnFullBoard =
    "E1 B1 G1 C1 B2 A1 B3 E2 E3 C2 E4 B4 D1 G2 D2 D3 B5 A2 E5 G3 G4 "
    "B6 C3 D4 C4 D5 C5 C6 G5 F1 F2 A3 F3 E6 G6 F4 F5 F6 A4 A5 D6 A6";

class DrawingTest : public ::testing::Test {
 protected:
  void draw(const Board& board) { draw_board(board, platform); }
  FakePlatform platform;
};

TEST_F(DrawingTest, EmptyBoardIsTheTwentyLinePicture) {
  // Asserted first, so that a mistyped expected row stops the test before it is taken for a
  // drawing error.
  for (const std::string& row : kEmptyRows) ASSERT_EQ(row.size(), 71u);
  draw(Board{});
  const auto lines = picture(kEmptyRows);
  EXPECT_EQ(since_last_clear(platform), printed(lines));
  for (int r = 1; r <= 20; ++r)
    EXPECT_EQ(platform.screen.row_text(r), padded(lines[static_cast<std::size_t>(r - 1)])) << r;
  EXPECT_EQ(platform.screen.row(), 21);
  EXPECT_EQ(platform.screen.column(), 1);
}

TEST_F(DrawingTest, RowLineAfterD1XAndC1O) {
  ASSERT_EQ(kRowOneAfterD1XC1O.size(), 71u);
  const Board board = testing_support::played("D1 C1");
  draw(board);
  std::array<std::string, 6> rows = kEmptyRows;
  // The rows run from 6 down to 1, so index 5 is row 1.
  rows[5] = kRowOneAfterD1XC1O;
  EXPECT_EQ(since_last_clear(platform), printed(picture(rows)));
  EXPECT_EQ(board_row_text(board, 1, 10), kRowOneAfterD1XC1O);
  const std::string_view line = platform.screen.row_text(18);
  // Screen columns 33 and 42 count from 1, hence the - 1 for the index. They lie 9 apart, the
  // width of one cell's text.
  EXPECT_EQ(line[33 - 1], 'O');
  EXPECT_EQ(line[42 - 1], 'X');
  EXPECT_EQ(platform.screen.row(), 21);
  EXPECT_EQ(platform.screen.column(), 1);
}

TEST_F(DrawingTest, DrawingStartsFromAClearedScreen) {
  for (int r = 1; r <= kScreenRows; ++r) platform.screen_print(std::string(kScreenColumns, 'Z'), false);
  platform.screen_print("Your move", false);  // cursor left in the middle of a line
  draw(Board{});
  const auto lines = picture(kEmptyRows);
  for (int r = 1; r <= 20; ++r)
    EXPECT_EQ(platform.screen.row_text(r), padded(lines[static_cast<std::size_t>(r - 1)])) << r;
  for (int r = 21; r <= kScreenRows; ++r) EXPECT_EQ(platform.screen.row_trimmed(r), "") << r;
  EXPECT_EQ(platform.screen.row(), 21);
  EXPECT_EQ(platform.screen.column(), 1);
}

TEST_F(DrawingTest, FullBoardShowsEveryMoveNumberOnce) {
  draw(testing_support::played(kDrawnFullBoard));
  std::set<std::string> numbers;
  for (int row = 1; row <= kRows; ++row) {
    const std::string_view line = platform.screen.row_text(21 - 3 * row);
    for (int column = 0; column < kColumns; ++column) {
      // Ten blanks, a label such as "A1=" and one blank put column A's mark at index 14; D follows
      // at 14 + 27 = 41. The two digits of the move number come right after the mark.
      const auto mark = static_cast<std::size_t>(14 + 9 * column);
      EXPECT_TRUE(line[mark] == 'X' || line[mark] == 'O') << row << column;
      numbers.insert(std::string(line.substr(mark + 1, 2)));
    }
  }
  // Builds "01" to "42". Exactly 42 cells are read, so equal sets mean that no number is missing
  // or shown twice.
  std::set<std::string> all;
  for (int n = 1; n <= kCells; ++n)
    all.insert(std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)});
  EXPECT_EQ(numbers, all);
}

}  // namespace
}  // namespace zantrix
