#pragma once

#include <optional>

#include "game/move_selection.hpp"

namespace zantrix {

// The selection as its rule reads, one pass and one draw at a time, each draw seeded from
// the clock read right before it: the reference that select_move is held against. It
// looks at the board and the 42 scores alone and shares nothing with select_move but the
// generator and the clock.
//
// Taken literally the rule never ends when no candidate can ever beat the threshold: a
// NaN or infinite threshold or candidate score, or a threshold that a step of 1 no longer
// lowers. Nor does it skip a long descent. Hold it against select_move only where the
// descent steps down to the best candidate in at most kMaxThresholdSteps lowerings.
// None when the board is full, which the rule leaves to its caller to rule out.
std::optional<Selection> literal_select_move(const Board& board, const CellScores& scores, RandomSource& source);
std::optional<Selection> literal_select_move_from(const Board& board, const CellScores& scores, double threshold,
                                                  RandomSource& source);

}  // namespace zantrix
