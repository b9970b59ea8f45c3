#pragma once

#include <optional>

#include "board/board.hpp"

namespace zantrix {

// A move the side must make: one that completes its own four, or one that takes the cell
// completing the opponent's.
struct ForcedMove {
  enum class Kind { win, block };
  Cell cell;
  Kind kind = Kind::win;

  friend bool operator==(const ForcedMove&, const ForcedMove&) = default;
};

// A legal cell that completes four for `side`, else one that completes four for the
// opponent, else none. Among several, the lines are tested with the empty cell at position
// 1 to 4 in turn and, for each position, in their fixed order; the last that passes decides.
std::optional<ForcedMove> find_win_or_block(const Board& board, Side side);

}  // namespace zantrix
