/*
 * Packs a position into one integer by two routes, from text and from stone bits. Both must give
 * the same layout, or the keys of table patterns would no longer match those of boards in play.
 */
#include "patterns/position_key.hpp"

#include <bit>

#include "board/cell.hpp"

namespace zantrix {

std::optional<std::uint64_t> position_key(std::string_view text, Marks marks) {
  if (text.size() != kCells) return std::nullopt;
  const char x_mark = mark_of(marks == Marks::as_played ? Side::X : other(Side::X));
  std::uint64_t key = 0;
  for (int column = 0; column < kColumns; ++column) {
    std::uint64_t height = 0;
    std::uint64_t x_bits = 0;
    for (int row = 1; row <= kRows; ++row) {
      const char c = text[static_cast<std::size_t>(Cell::at(column, row).index())];
      if (c == '#') continue;
      // Rows are read upwards, so a mark above a gap finds `height` below row - 1 and the text is
      // refused.
      if (!side_of_mark(c) || height != static_cast<std::uint64_t>(row - 1)) return std::nullopt;
      if (c == x_mark) x_bits |= std::uint64_t{1} << (row - 1);
      ++height;
    }
    // X under O in a column gives height 2 and x_bits 1, packed as 2 + 8 = 10.
    key |= (height | x_bits << 3) << (9 * column);
  }
  return key;
}

std::uint64_t position_key(const Board& board, Marks marks) {
  const std::uint64_t x_stones = board.stones(marks == Marks::as_played ? Side::X : other(Side::X));
  const std::uint64_t occupied = board.occupied();
  constexpr std::uint64_t kColumnBits = (std::uint64_t{1} << kRows) - 1;
  std::uint64_t key = 0;
  for (int column = 0; column < kColumns; ++column) {
    // A column fills from its bottom, so its stone count is its height.
    const std::uint64_t height = static_cast<std::uint64_t>(std::popcount(occupied >> (kRows * column) & kColumnBits));
    const std::uint64_t x_bits = x_stones >> (kRows * column) & kColumnBits;
    key |= (height | x_bits << 3) << (9 * column);
  }
  return key;
}

}  // namespace zantrix
