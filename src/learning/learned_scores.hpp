#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "platform/file_problem_reports.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Adds the score of every record of the side's learned-data file whose board equals the
// board as played to the side's score of the record's cell. A file that cannot be used
// counts as one without records (see open_learn_file). The scores are added as read:
// finite, but of any sign and size up to about 1.8e308 that a hand-edited file holds, so
// a cell's sum may become infinite, or NaN when infinities of both signs meet.
void add_learned_scores(Platform& platform, FileProblemReports& reports, const Board& board, Side side,
                        CellScores& scores);

}  // namespace zantrix
