#pragma once

#include <optional>

#include "board/board.hpp"

namespace zantrix {

// The move the side must make: a legal cell that completes four for `side`, else one that
// completes four for the opponent (and so blocks it), else none. Among several, the lines are tested with the empty
// cell at position 1 to 4 in turn and, for each position, in their fixed order; the last that passes decides.
std::optional<Cell> find_win_or_block(const Board& board, Side side);

}  // namespace zantrix
