#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "learning/learn_file_open.hpp"

namespace zantrix {

// Adds the score of every record of the side's learned-data file whose board equals the
// board as played to the side's score of the record's cell, in file order (see
// add_matching_scores), through the side's index, which is refreshed first and so reads
// only what was appended since it last read the file. A file that cannot be used counts as
// one without records (see refresh_learned_index).
void add_learned_scores(const LearnedFile& learned, const Board& board, CellScores& scores);

}  // namespace zantrix
