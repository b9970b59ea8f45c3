#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zantrix {

// The two sides. The numeric values index every per-side table.
enum class Side : std::uint8_t { X = 0, O = 1 };

inline constexpr std::array<Side, 2> kBothSides{Side::X, Side::O};

// The exchange of the two sides: every swap of X and O in the game, of sides, marks or
// texts, goes through it.
constexpr Side other(Side side) { return side == Side::X ? Side::O : Side::X; }

constexpr char mark_of(Side side) { return side == Side::X ? 'X' : 'O'; }

// The side a mark stands for; none for any other character.
constexpr std::optional<Side> side_of_mark(char mark) {
  if (mark == 'X') return Side::X;
  if (mark == 'O') return Side::O;
  return std::nullopt;
}

// The character with X and O exchanged; any other character stays.
constexpr char exchanged_mark(char c) {
  const std::optional<Side> side = side_of_mark(c);
  return side ? mark_of(other(*side)) : c;
}

// A value per side, indexed by the side: table[Side::X], table[Side::O].
template <typename T>
struct PerSide {
  std::array<T, 2> value{};
  constexpr T& operator[](Side side) { return value[static_cast<std::size_t>(side)]; }
  constexpr const T& operator[](Side side) const { return value[static_cast<std::size_t>(side)]; }
  friend bool operator==(const PerSide&, const PerSide&) = default;
};

}  // namespace zantrix
