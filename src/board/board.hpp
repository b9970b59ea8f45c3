#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "board/board_text.hpp"
#include "board/cell.hpp"
#include "board/lines.hpp"
#include "board/side.hpp"

namespace zantrix {

static_assert(kCells <= 64, "every cell needs its bit");
static_assert(Cell::at(0, 1).bit() == 1 && Cell::at(kColumns - 1, kRows).bit() == std::uint64_t{1} << 41,
              "A1 is bit 0 and G6 bit 41");
static_assert(Cell::at(1, 1).index() == kRows, "a column is six neighbouring bits");

// The position and the moves that made it.
//
// Each side's stones are a 64-bit mask with bit k for cell k = 6 * column + (row - 1), so
// every column is six neighbouring bits, filled from the bottom:
//
//   row 6    5 11 17 23 29 35 41
//   row 5    4 10 16 22 28 34 40
//   row 4    3  9 15 21 27 33 39
//   row 3    2  8 14 20 26 32 38
//   row 2    1  7 13 19 25 31 37
//   row 1    0  6 12 18 24 30 36
//            A  B  C  D  E  F  G
//
// Bits 42 to 63 stay clear. The column heights give each column's lowest free cell, and
// the move list the order of play. Nothing else is stored: board texts, move numbers and
// earlier positions are computed when asked. play() is the only change.
class Board {
 public:
  // The cell is free and the lowest free cell of its column.
  bool is_legal(Cell cell) const { return heights_[column_slot(cell)] == cell.row() - 1; }
  // The cell the next stone dropped into a column (0 for A) lands on; none when it is full.
  std::optional<Cell> lowest_free(int column) const;

  // Puts the side's stone on a legal cell (an illegal one stops a debug build and is
  // ignored otherwise).
  void play(Cell cell, Side side);

  bool is_empty(Cell cell) const { return (occupied() & cell.bit()) == 0; }
  // The side whose stone is on the cell; none when it is empty.
  std::optional<Side> owner(Cell cell) const;
  std::uint64_t stones(Side side) const { return stones_[side]; }
  std::uint64_t occupied() const { return stones_[Side::X] | stones_[Side::O]; }

  // The side has four stones in a line.
  bool has_four(Side side) const;
  bool is_full() const { return move_count_ == kCells; }

  int move_count() const { return move_count_; }
  // The cells played, in order; move n (from 1) is moves()[n - 1].
  std::span<const Cell> moves() const { return {moves_.data(), static_cast<std::size_t>(move_count_)}; }
  // The last move's cell and side; none before the first move.
  std::optional<Cell> last_move() const;
  std::optional<Side> last_mover() const;
  // For every cell the number (from 1) of the move that filled it; 0 for an empty cell.
  PerCell<int> move_numbers() const;

  BoardText text(Marks marks = Marks::as_played) const;

  friend bool operator==(const Board&, const Board&) = default;

 private:
  static constexpr std::size_t column_slot(Cell cell) { return static_cast<std::size_t>(cell.column()); }
  // The stones lie within the 42 cells, on no cell twice, every column filled from its
  // bottom to its height, one stone per move.
  bool is_consistent() const;

  PerSide<std::uint64_t> stones_{};
  std::array<std::uint8_t, kColumns> heights_{};
  std::array<Cell, kCells> moves_{};
  std::uint8_t move_count_ = 0;
};

}  // namespace zantrix
