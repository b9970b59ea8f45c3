#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 6;
inline constexpr int kCells = kColumns * kRows;

// The two sides. The numeric values index every per-side table.
enum class Side : std::uint8_t { X = 0, O = 1 };

inline constexpr Side other(Side s) { return s == Side::X ? Side::O : Side::X; }
inline constexpr char mark_of(Side s) { return s == Side::X ? 'X' : 'O'; }
inline constexpr std::size_t index_of(Side s) { return static_cast<std::size_t>(s); }

// Per-side tables are indexed by the side: table[Side::X], table[Side::O].
template <typename T>
struct PerSide {
  std::array<T, 2> value{};
  constexpr T& operator[](Side s) { return value[index_of(s)]; }
  constexpr const T& operator[](Side s) const { return value[index_of(s)]; }
  friend bool operator==(const PerSide&, const PerSide&) = default;
};

// Cell index k = 6 * column + (row - 1): A1 = 0, A6 = 5, B1 = 6, G6 = 41.
inline constexpr int cell_index(int column, int row) { return 6 * column + (row - 1); }
inline constexpr int column_of(int k) { return k / 6; }
inline constexpr int row_of(int k) { return k % 6 + 1; }

inline std::string cell_label(int k) {
  return std::string{static_cast<char>('A' + column_of(k)), static_cast<char>('1' + k % 6)};
}

// Only the 42 upper-case labels name a cell.
inline std::optional<int> parse_cell_label(std::string_view label) {
  if (label.size() != 2) return std::nullopt;
  if (label[0] < 'A' || label[0] > 'G' || label[1] < '1' || label[1] > '6') return std::nullopt;
  return cell_index(label[0] - 'A', label[1] - '0');
}

inline constexpr std::array<int, kColumns> kColumnWeight{20, 40, 60, 80, 60, 40, 20};

inline constexpr int column_weight_of(int k) { return kColumnWeight[static_cast<std::size_t>(column_of(k))]; }

}  // namespace zantrix
