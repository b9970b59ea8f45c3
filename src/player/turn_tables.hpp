#pragma once

#include <array>
#include <cstdint>

#include "board/cell.hpp"

namespace zantrix {

using CellScores = std::array<double, kCells>;
// true stands for "N": the cell lies directly below the gap of a horizontal or diagonal three.
using AvoidFlags = std::array<bool, kCells>;

// Each side's cell scores and avoid flags, reset at the start of every turn of that side.
struct TurnTables {
  PerSide<CellScores> cell_score{};
  PerSide<AvoidFlags> avoid_flag{};
  PerSide<std::int16_t> own_threat_penalty{};
  PerSide<std::int16_t> foe_threat_penalty{};

  friend bool operator==(const TurnTables&, const TurnTables&) = default;
};

// Results of the win-or-block finder, per side.
struct FinderFlags {
  PerSide<std::int16_t> can_win{};
  PerSide<std::int16_t> must_block{};

  friend bool operator==(const FinderFlags&, const FinderFlags&) = default;
};

// Sets the side's 42 scores to 1.0 and its 42 avoid flags to empty.
void reset_turn_tables(TurnTables& tables, Side side);

}  // namespace zantrix
