#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/side.hpp"

namespace zantrix {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 6;
inline constexpr int kCells = kColumns * kRows;

// One of the 42 cells, column A to G and row 1 (the bottom) to 6. Its index
// k = 6 * column + (row - 1) (A1 = 0, A6 = 5, B1 = 6, G6 = 41) orders every per-cell
// table, and bit k stands for the cell in the board's masks.
class Cell {
 public:
  constexpr Cell() = default;  // A1
  constexpr explicit Cell(int index) : index_(static_cast<std::uint8_t>(index)) {
    assert(index >= 0 && index < kCells);
  }
  // Column 0 (A) to 6 (G), row 1 to 6.
  static constexpr Cell at(int column, int row) { return Cell(kRows * column + (row - 1)); }

  // "A1" to "G6"; only these 42 labels, in upper case, name a cell.
  static constexpr std::optional<Cell> parse(std::string_view label) {
    if (label.size() != 2 || label[0] < 'A' || label[0] > 'G' || label[1] < '1' || label[1] > '6') return std::nullopt;
    return at(label[0] - 'A', label[1] - '0');
  }
  std::string label() const { return {static_cast<char>('A' + column()), static_cast<char>('0' + row())}; }

  constexpr int index() const { return index_; }
  constexpr int column() const { return index_ / kRows; }
  constexpr int row() const { return index_ % kRows + 1; }
  constexpr std::uint64_t bit() const { return std::uint64_t{1} << index_; }

  friend constexpr bool operator==(Cell, Cell) = default;
  friend constexpr auto operator<=>(Cell, Cell) = default;

 private:
  std::uint8_t index_ = 0;
};

// The 42 cells in index order.
inline constexpr std::array<Cell, kCells> kAllCells = [] {
  std::array<Cell, kCells> cells{};
  for (int k = 0; k < kCells; ++k) cells[static_cast<std::size_t>(k)] = Cell(k);
  return cells;
}();

// A value per cell, indexed by the cell, stored in index order.
template <typename T>
struct PerCell {
  std::array<T, kCells> value{};
  constexpr T& operator[](Cell cell) { return value[static_cast<std::size_t>(cell.index())]; }
  constexpr const T& operator[](Cell cell) const { return value[static_cast<std::size_t>(cell.index())]; }
  constexpr void fill(const T& v) { value.fill(v); }
  constexpr auto begin() { return value.begin(); }
  constexpr auto end() { return value.end(); }
  constexpr auto begin() const { return value.begin(); }
  constexpr auto end() const { return value.end(); }
  friend bool operator==(const PerCell&, const PerCell&) = default;
};

}  // namespace zantrix
