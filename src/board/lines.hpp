#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/cell.hpp"

namespace zantrix {

enum class LineFamily : std::uint8_t { vertical, horizontal, rising_left, rising_right };

// A line of four cells on the board. The cells run from the lowest one (a horizontal line
// from the left; a line rising to the left from its right end).
struct Line {
  LineFamily family = LineFamily::vertical;
  std::array<Cell, 4> cells{};
  std::uint64_t mask = 0;  // the four cells' bits

  friend constexpr bool operator==(const Line&, const Line&) = default;
};

inline constexpr int kLineCount = 69;

namespace line_detail {

constexpr Line line_from(LineFamily family, int column, int row, int column_step, int row_step) {
  Line line{family, {}, 0};
  for (int i = 0; i < 4; ++i) {
    const Cell cell = Cell::at(column + i * column_step, row + i * row_step);
    line.cells[static_cast<std::size_t>(i)] = cell;
    line.mask |= cell.bit();
  }
  return line;
}

constexpr std::array<Line, kLineCount> make_lines() {
  std::array<Line, kLineCount> lines{};
  std::size_t n = 0;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 1; row <= 3; ++row) lines[n++] = line_from(LineFamily::vertical, column, row, 0, 1);
  for (int row = 1; row <= kRows; ++row)
    for (int column = 0; column <= 3; ++column) lines[n++] = line_from(LineFamily::horizontal, column, row, 1, 0);
  // The diagonals go along the anti-diagonals of their lowest cells (column + row for the
  // lines rising to the left, row - column for those rising to the right), lower rows first.
  for (int sum = 4; sum <= 9; ++sum)
    for (int row = 1; row <= 3; ++row)
      if (const int column = sum - row; column >= 3 && column < kColumns)
        lines[n++] = line_from(LineFamily::rising_left, column, row, -1, 1);
  for (int difference = -2; difference <= 3; ++difference)
    for (int row = 1; row <= 3; ++row)
      if (const int column = row - difference; column >= 0 && column <= 3)
        lines[n++] = line_from(LineFamily::rising_right, column, row, 1, 1);
  return lines;
}

}  // namespace line_detail

// Every line of four in the game's fixed order: 21 vertical ones by column, then from the
// bottom; 24 horizontal ones by row, then from the left; 12 rising to the left and 12
// rising to the right, each family along the anti-diagonals of its lowest cells. The win or
// block finder keeps the last of several matches, so its answers depend on this order.
inline constexpr std::array<Line, kLineCount> kLines = line_detail::make_lines();

}  // namespace zantrix
