#pragma once

#include <cstdint>
#include <string>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "board/side.hpp"
#include "learning/learned_index.hpp"
#include "platform/game_files.hpp"

namespace zantrix {

// A handle on a side's learned-data file as the game reads it: through the game's files,
// into the side's index, which reads on from where it stopped. Its two uses follow: the
// scores its records add to a board's cells at the computer's move, and the total of its
// counts.
struct LearnedFileHandle {
  Side side;
  LearnedIndex& index;
  GameFiles files;
};

// Brings the side's index up to the side's learned-data file. False when the file is
// missing or cannot be used: the index is then cleared, as the file counts as one without
// records. A file that is there but cannot be read (no permission) and a link, which is
// never followed, are told to the operator once per series (see report_unusable_learned_file);
// a missing one, and a folder, pipe or device under the name, are no problem, and none of
// these is opened. A file that another game makes at that moment is read, not told. `pace` is
// the index's (see LearnedIndex::refresh).
bool refresh_learned_index(const LearnedFileHandle& learned, RefreshPace pace);

// Brings the side's index up to the side's learned-data file, paced as at a computer move,
// for a side whose file no computer move reads: the won game's append then finds the file's
// end known (see LearnedEndingCheck) instead of reading the whole file at every won game.
// It tells nothing: a file that cannot be used is told where the game reads it, and here
// only leaves the index cleared.
void keep_learned_index_for_append(const LearnedFileHandle& learned);

// Tells that the learned-data file `name`, of kind `kind` (a regular file or a link),
// cannot be read, so that the game goes on as if it held no records; the reporter tells it
// once per series.
void report_unusable_learned_file(GameFiles files, const std::string& name, FileKind kind);

// Adds the score of every record of the side's learned-data file whose board equals the
// board as played to the side's score of the record's cell, in file order (see
// add_matching_scores), through the side's index, which is refreshed first and so reads
// only what was appended since it last read the file. A file that cannot be used counts as
// one without records (see refresh_learned_index).
void add_learned_scores(const LearnedFileHandle& learned, const Board& board, CellScores& scores);

// The sum of the count fields of the side's learned-data file (see add_count_to_total),
// through the side's index, which is refreshed first with every comparison of the file's bytes
// that is due, so that the total is a whole reading's; 0 for a missing file or one that
// cannot be used (see refresh_learned_index).
std::int64_t learned_total(const LearnedFileHandle& learned);

}  // namespace zantrix
