#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zantrix {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 30;

// The 80 by 30 character screen with its cursor, as every front end keeps it.
// Rows and columns count from 1. After a character in column 80 the cursor waits past
// the line's end (column 81): a line end there takes the row, a further character wraps.
class ScreenGrid {
 public:
  ScreenGrid() { clear(); }

  void clear();
  // Prints at the cursor, wrapping past column 80 and scrolling past row 30.
  void print(std::string_view text);
  void end_line();
  // New line when the cursor is not in column 1 and `length` characters would pass column 80.
  // Returns true when a line was started.
  bool fit_line(std::size_t length);
  // The column a tab to `column` reaches: above 80 it wraps modulo 80, below 1 it is 1.
  static int tab_stop(int column);
  // Takes back the character before the cursor, across an automatic wrap: the echo of a
  // Backspace in the line editor.
  void erase_last();

  int row() const { return row_; }
  int column() const { return column_; }
  // Row `r` (1 to 30) as 80 characters.
  std::string_view row_text(int r) const;
  // Row `r` without its trailing blanks.
  std::string row_trimmed(int r) const;

 private:
  void next_row();

  std::array<std::array<char, kScreenColumns>, kScreenRows> cells_{};
  int row_ = 1;
  int column_ = 1;
};

}  // namespace zantrix
