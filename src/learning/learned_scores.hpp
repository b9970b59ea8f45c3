#pragma once

#include <string_view>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "learning/learned_index.hpp"
#include "platform/file_problem_reports.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Adds the score of every record of the side's learned-data file whose board equals the
// board as played to the side's score of the record's cell. A file that cannot be used
// counts as one without records (see open_learn_file). The scores are added as read:
// finite, but of any sign and size up to about 1.8e308 that a hand-edited file holds, so
// a cell's sum may become infinite, or NaN when infinities of both signs meet.
// This form reads the whole file.
void add_learned_scores(Platform& platform, FileProblemReports& reports, const Board& board, Side side,
                        CellScores& scores);

// The same, bit for bit, through the side's index, which is refreshed first: the computer's
// form, which reads only what was appended since the index last read the file.
void add_learned_scores(Platform& platform, FileProblemReports& reports, LearnedIndex& index, const Board& board,
                        Side side, CellScores& scores);

// The whole reading over the records of `source`, read to their end: the score of every
// record whose board equals `board` is added to `scores` at the record's cell, in file order.
void add_matching_scores(ByteReader& source, std::string_view board, CellScores& scores);

}  // namespace zantrix
