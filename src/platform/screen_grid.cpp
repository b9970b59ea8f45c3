/*
 * Keeps the screen's text and cursor in a fixed grid. Printing, fitting and line ends all move
 * down through next_row, the one place that scrolls.
 */
#include "platform/screen_grid.hpp"

#include <algorithm>

namespace zantrix {

void ScreenGrid::clear() {
  for (auto& r : cells_) r.fill(' ');
  row_ = 1;
  column_ = 1;
}

void ScreenGrid::next_row() {
  column_ = 1;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  // On the last row the text moves up instead of the cursor, and the top row is lost.
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(' ');
}

void ScreenGrid::print(std::string_view text) {
  for (char c : text) {
    if (column_ > kScreenColumns) next_row();
    cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = c;
    ++column_;
  }
}

void ScreenGrid::end_line() { next_row(); }

bool ScreenGrid::fit_line(std::size_t length) {
  // From column 71, 10 characters end at column 80 and fit; 11 start a new line.
  if (column_ != 1 && static_cast<std::size_t>(column_) + length - 1 > kScreenColumns) {
    next_row();
    return true;
  }
  return false;
}

int ScreenGrid::tab_stop(int column) {
  // 81 gives 1 and 160 gives 80, not 0.
  if (column > kScreenColumns) return (column - 1) % kScreenColumns + 1;
  return column < 1 ? 1 : column;
}

void ScreenGrid::erase_last() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    // Steps back to column 80 even if the row above ended early, blanking that cell.
    --row_;
    column_ = kScreenColumns;
  } else {
    return;
  }
  cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = ' ';
}

std::string_view ScreenGrid::row_text(int r) const {
  const auto& line = cells_[static_cast<std::size_t>(r - 1)];
  return {line.data(), line.size()};
}

std::string ScreenGrid::row_trimmed(int r) const {
  std::string_view line = row_text(r);
  const auto end = line.find_last_not_of(' ');
  // An all-blank row finds no last character and gives an empty string.
  return std::string(end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1));
}

}  // namespace zantrix
