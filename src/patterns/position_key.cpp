#include "patterns/position_key.hpp"

#include "board/cell.hpp"

namespace zantrix {

std::optional<std::uint64_t> position_key(std::string_view text, bool exchanged) {
  if (text.size() != kCells) return std::nullopt;
  std::uint64_t key = 0;
  for (int column = 0; column < kColumns; ++column) {
    std::uint64_t height = 0;
    std::uint64_t x_bits = 0;
    for (int row = 0; row < kRows; ++row) {
      const char c = text[static_cast<std::size_t>(cell_index(column, row + 1))];
      if (c == '#') continue;
      if ((c != 'X' && c != 'O') || height != static_cast<std::uint64_t>(row)) return std::nullopt;
      if ((c == 'X') != exchanged) x_bits |= std::uint64_t{1} << row;
      ++height;
    }
    key |= (height | x_bits << 3) << (9 * column);
  }
  return key;
}

}  // namespace zantrix
