#pragma once

#include <bit>
#include <optional>

#include "board/board.hpp"
#include "board/cell_scores.hpp"

namespace zantrix {

// A line of four holding two or three stones of one side and none of the other: each of
// its empty cells would join them.
struct OpenLine {
  Side side = Side::X;
  int stones = 0;  // 2 or 3
};

// What a line holding `xs` stones of X and `os` of O offers its empty cells: an open line
// when one side has two or three stones there and the other none.
constexpr std::optional<OpenLine> open_line(int xs, int os) {
  if ((xs == 0) == (os == 0)) return std::nullopt;  // stones of both sides, or none
  const OpenLine line{xs != 0 ? Side::X : Side::O, xs + os};
  if (line.stones < 2 || line.stones == 4) return std::nullopt;
  return line;
}

// Calls visit(cell, line) for every empty cell whose avoid flag is clear and every open line
// through it. The window bonus and the position evaluation both count a cell's open lines
// this way.
template <typename Visit>
void for_each_open_line(const Board& board, const AvoidFlags& avoid, Visit&& visit) {
  const std::uint64_t x = board.stones(Side::X);
  const std::uint64_t o = board.stones(Side::O);
  for (const Line& line : kLines) {
    const std::optional<OpenLine> open = open_line(std::popcount(line.mask & x), std::popcount(line.mask & o));
    if (!open) continue;
    for (const Cell cell : line.cells)
      if (board.is_empty(cell) && !avoid[cell]) visit(cell, *open);
  }
}

}  // namespace zantrix
