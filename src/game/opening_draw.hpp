#pragma once

#include <array>

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

inline constexpr std::array<const char*, 6> kOpeningCellsMatch{"C1", "D1", "E1", "C2", "D2", "E2"};
inline constexpr std::array<const char*, 14> kOpeningCellsRisky{"A1", "B1", "C1", "D1", "E1", "F1", "G1",
                                                                "A2", "B2", "C2", "D2", "E2", "F2", "G2"};

// The computer's first move of a game: cells drawn from the opening mode's list until one
// is legal; sets board.move_cell.
void opening_draw(Game& game, Platform& platform);

}  // namespace zantrix
