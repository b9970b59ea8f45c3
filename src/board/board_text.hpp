#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/cell.hpp"

namespace zantrix {

// How a board text shows the two sides: as played, or with X and O exchanged.
enum class Marks : std::uint8_t { as_played, exchanged };

// A position as 42 characters in cell-index order: '#' for an empty cell, else the mark
// standing on it. The key of the built-in table and of the learned-data records.
struct BoardText {
  std::array<char, kCells> chars{};

  std::string_view view() const { return {chars.data(), chars.size()}; }
  std::string str() const { return std::string(view()); }
  friend bool operator==(const BoardText&, const BoardText&) = default;
};
static_assert(sizeof(BoardText) == kCells, "a board text is its 42 characters");

}  // namespace zantrix
