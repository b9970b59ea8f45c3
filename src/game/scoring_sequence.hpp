#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "learning/learned_index.hpp"
#include "platform/file_problem_reports.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The cell scores of a computer turn: 1.0 for every cell, plus the six scorers, each once,
// in their fixed order: horizontal and diagonal threat marks (which set the side's avoid
// flags), column weights, built-in patterns, window bonus (which skips the flagged cells),
// learned scores, read through the side's index of its learned-data file.
CellScores scoring_sequence(Platform& platform, FileProblemReports& reports, LearnedIndex& index, const Board& board,
                            Side side, AvoidFlags& avoid);

}  // namespace zantrix
