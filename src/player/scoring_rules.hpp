#pragma once

#include <array>
#include <cstddef>

#include "board/cell.hpp"
#include "player/open_lines.hpp"

namespace zantrix {

// The amounts of the computer's scoring, shared by the scorers and the position evaluation
// of the game log.

// What a stone is worth by its column, A to G: the middle columns join the most lines.
inline constexpr std::array<int, kColumns> kColumnWeight{20, 40, 60, 80, 60, 40, 20};
constexpr int column_weight(Cell cell) { return kColumnWeight[static_cast<std::size_t>(cell.column())]; }

// Added under the gap of a three: filling the cell would hand the gap to the opponent, worse
// when the three is the opponent's (they win) than when it is the side's own (it is blocked).
inline constexpr int kOwnThreatPenalty = -1000;
inline constexpr int kFoeThreatPenalty = -2000;

// What an open line pays each of its empty cells that the scored side may fill.
inline constexpr int kTwoInLineBonus = 100;
inline constexpr int kThreeInLineBonus = 300;
inline constexpr int kOwnLineExtra = 10;  // for a line of the scored side's own stones

constexpr int open_line_bonus(const OpenLine& line, Side scored) {
  const int base = line.stones == 3 ? kThreeInLineBonus : kTwoInLineBonus;
  return line.side == scored ? base + kOwnLineExtra : base;
}

}  // namespace zantrix
