#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "board/board.hpp"
#include "board/board_text.hpp"

namespace zantrix {

// A board text that obeys gravity packed into 63 bits: per column 3 bits of height and 6
// bits of marks (1 for X). Every table pattern obeys gravity, so a text that does not (or
// has any other length or character) can match nothing and has no key. With
// Marks::exchanged the key is that of the text with X and O exchanged.
std::optional<std::uint64_t> position_key(std::string_view text, Marks marks = Marks::as_played);

// The key of the board's text, taken from its stones without writing the text out.
std::uint64_t position_key(const Board& board, Marks marks = Marks::as_played);

}  // namespace zantrix
