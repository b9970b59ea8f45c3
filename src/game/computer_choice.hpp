#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "game/game_state.hpp"
#include "game/opening_mode.hpp"
#include "learning/learned_file.hpp"
#include "platform/platform.hpp"
#include "platform/random_source.hpp"

namespace zantrix {

// How the program picks a cell for a player of its own: the computer's opening draw, its
// scoring of every cell and its final choice (move_selection.hpp), and the random mover's
// draw. Every draw goes through random_choice.

// A random choice of 1 to n: the generator is seeded again from the time of day right
// before the draw, and 1 + floor(n * r) is computed in single precision.
std::int16_t random_choice(RandomSource& source, int n);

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

// The cell scores of a computer turn of the side whose learned-data file `learned` is: 1.0
// for every cell, plus the six scorers, each once, in their fixed order: horizontal and
// diagonal threat marks (which set the side's avoid flags), column weights, built-in
// patterns, window bonus (which skips the flagged cells), learned scores, read through the
// side's index of its file.
CellScores scoring_sequence(const Board& board, AvoidFlags& avoid, const LearnedFileHandle& learned);

// The computer's cell: a random opening while at most one move is made, else the cell that
// wins or blocks, else the best scored one. None only when no column has room, which a game
// that goes on rules out.
std::optional<Cell> computer_cell(Game& game, Platform& platform, Side side);

// The random mover's cell: cells drawn from the whole board until one is legal. The game
// must go on, so some column has room.
Cell random_mover_cell(const Board& board, RandomSource& source);

}  // namespace zantrix
