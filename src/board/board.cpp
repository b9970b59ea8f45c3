#include "board/board.hpp"

#include <cassert>

namespace zantrix {
namespace {

constexpr std::uint64_t kColumnCells = (std::uint64_t{1} << kRows) - 1;
constexpr std::uint64_t kBoardCells = (std::uint64_t{1} << kCells) - 1;

constexpr std::uint64_t cells_in(int first_column, int last_column, int low_row, int high_row) {
  std::uint64_t mask = 0;
  for (int column = first_column; column <= last_column; ++column)
    for (int row = low_row; row <= high_row; ++row) mask |= Cell::at(column, row).bit();
  return mask;
}

// A direction of a line of four: the step from one of its cells to the next, in bits, and
// the cells from which three such steps stay on the board.
struct Direction {
  int step;
  std::uint64_t starts;
};

constexpr std::array<Direction, 4> kDirections{{
    {1, cells_in(0, kColumns - 1, 1, 3)},  // up a column
    {kRows, cells_in(0, 3, 1, kRows)},     // along a row
    {kRows + 1, cells_in(0, 3, 1, 3)},     // rising to the right
    {kRows - 1, cells_in(0, 3, 4, kRows)}  // falling to the right
}};

// The fours the directions find are exactly the lines of four.
constexpr bool directions_find_the_lines() {
  int found = 0;
  for (const Direction& d : kDirections) {
    for (int k = 0; k < kCells; ++k) {
      if ((d.starts & Cell(k).bit()) == 0) continue;
      const std::uint64_t four = Cell(k).bit() * ((std::uint64_t{1} << 3 * d.step) | (std::uint64_t{1} << 2 * d.step) |
                                                  (std::uint64_t{1} << d.step) | 1);
      bool listed = false;
      for (const Line& line : kLines) listed = listed || line.mask == four;
      if (!listed) return false;
      ++found;
    }
  }
  return found == kLineCount;
}
static_assert(directions_find_the_lines());

}  // namespace

std::optional<Cell> Board::lowest_free(int column) const {
  const int height = heights_[static_cast<std::size_t>(column)];
  if (height == kRows) return std::nullopt;
  return Cell::at(column, height + 1);
}

void Board::play(Cell cell, Side side) {
  assert(move_count_ < kCells && "a game has at most 42 moves");
  assert(is_legal(cell) && "only a legal cell is played");
  // Callers play legal cells only; should one ever fail to, the board stays as it was
  // rather than break its layout.
  if (!is_legal(cell)) return;
  stones_[side] |= cell.bit();
  ++heights_[column_slot(cell)];
  moves_[move_count_++] = cell;
  assert(is_consistent());
}

std::optional<Side> Board::owner(Cell cell) const {
  if ((stones_[Side::X] & cell.bit()) != 0) return Side::X;
  if ((stones_[Side::O] & cell.bit()) != 0) return Side::O;
  return std::nullopt;
}

bool Board::has_four(Side side) const {
  const std::uint64_t m = stones_[side];
  for (const Direction& d : kDirections)
    if ((m & (m >> d.step) & (m >> 2 * d.step) & (m >> 3 * d.step) & d.starts) != 0) return true;
  return false;
}

std::optional<Cell> Board::last_move() const {
  if (move_count_ == 0) return std::nullopt;
  return moves_[move_count_ - 1u];
}

std::optional<Side> Board::last_mover() const {
  const std::optional<Cell> cell = last_move();
  if (!cell) return std::nullopt;
  return owner(*cell);
}

PerCell<int> Board::move_numbers() const {
  PerCell<int> numbers{};
  for (int n = 1; n <= move_count_; ++n) numbers[moves_[static_cast<std::size_t>(n - 1)]] = n;
  return numbers;
}

BoardText Board::text(Marks marks) const {
  BoardText text;
  text.chars.fill('#');
  for (const Side side : kBothSides) {
    const char mark = mark_of(marks == Marks::as_played ? side : other(side));
    for (std::uint64_t m = stones_[side]; m != 0; m &= m - 1)
      text.chars[static_cast<std::size_t>(std::countr_zero(m))] = mark;
  }
  return text;
}

bool Board::is_consistent() const {
  const std::uint64_t all = occupied();
  if ((stones_[Side::X] & stones_[Side::O]) != 0 || (all & ~kBoardCells) != 0) return false;
  for (int column = 0; column < kColumns; ++column) {
    const std::uint64_t filled = (all >> (kRows * column)) & kColumnCells;
    if (filled != (std::uint64_t{1} << heights_[static_cast<std::size_t>(column)]) - 1) return false;
  }
  return std::popcount(all) == move_count_;
}

}  // namespace zantrix
