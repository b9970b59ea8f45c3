#pragma once

#include <optional>

#include "game/move_selection.hpp"

namespace zantrix {

// The selection as its rule reads, one draw at a time, each seeded from the clock read
// right before it: the reference that select_move is held against.
std::optional<Selection> literal_select_move(const Board& board, const CellScores& scores, RandomSource& source);
std::optional<Selection> literal_select_move_from(const Board& board, const CellScores& scores, double threshold,
                                                  RandomSource& source);

}  // namespace zantrix
