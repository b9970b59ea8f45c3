#pragma once

#include <array>

#include "board/board.hpp"
#include "game/game_type.hpp"
#include "platform/random_source.hpp"

namespace zantrix {

inline constexpr std::array<Cell, 6> kOpeningCellsMatch{
    *Cell::parse("C1"), *Cell::parse("D1"), *Cell::parse("E1"),
    *Cell::parse("C2"), *Cell::parse("D2"), *Cell::parse("E2"),
};
inline constexpr std::array<Cell, 14> kOpeningCellsRisky{
    *Cell::parse("A1"), *Cell::parse("B1"), *Cell::parse("C1"), *Cell::parse("D1"), *Cell::parse("E1"),
    *Cell::parse("F1"), *Cell::parse("G1"), *Cell::parse("A2"), *Cell::parse("B2"), *Cell::parse("C2"),
    *Cell::parse("D2"), *Cell::parse("E2"), *Cell::parse("F2"), *Cell::parse("G2"),
};

// The computer's first move of a game: cells drawn from the opening mode's list until one
// is legal. At most one move has been made, so half of either list always is.
Cell opening_draw(const Board& board, OpeningMode mode, RandomSource& source);

}  // namespace zantrix
