#pragma once

#include <cstdint>
#include <optional>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "platform/random_source.hpp"

namespace zantrix {

// The computer's final choice, the threshold its score passed and how many start columns
// were drawn to find it.
struct Selection {
  Cell cell;
  double threshold = 0;
  std::int64_t draws = 0;
};

// Chooses the computer's cell from the side's scores: a threshold 1 below the board maximum
// (0 when all are lower), then passes from a drawn start column to G, the threshold lowered
// by 1 after each fruitless pass that covered all seven columns; the first legal cell
// scoring above the threshold is chosen. None when every column is full.
//
// Every draw is seeded from the clock step read once at the start, so the result is that
// of the draws made one by one while the clock stays in that step, found without making
// them: the generator is left as those draws would leave it.
std::optional<Selection> select_move(const Board& board, const CellScores& scores, RandomSource& source);

// The same from a given starting threshold.
std::optional<Selection> select_move_from(const Board& board, const CellScores& scores, double threshold,
                                          RandomSource& source);

// The most lowering steps the selection takes one by one; a longer descent is skipped, as
// every pass on the way would be fruitless. Threat penalties need a few thousand steps;
// learned scores piled on a cell that cannot be played yet, or hand-edited ones, can need more.
inline constexpr double kMaxThresholdSteps = 1 << 20;

}  // namespace zantrix
