#pragma once

#include <string>

#include "board/side.hpp"
#include "learning/learned_index.hpp"
#include "platform/game_files.hpp"

namespace zantrix {

// A side's learned-data file as the game reads it: through the game's files, into the
// side's index, which reads on from where it stopped.
struct LearnedFile {
  Side side;
  LearnedIndex& index;
  GameFiles files;
};

// Brings the side's index up to the side's learned-data file. False when the file is
// missing or cannot be used: the index is then cleared, as the file counts as one without
// records. A file that is there but cannot be read (no permission) and a link, which is
// never followed, are told to the operator once per series (see report_unusable_learn_file);
// a missing one, and a folder, pipe or device under the name, are no problem. `pace` is
// the index's (see LearnedIndex::refresh).
bool refresh_learned_index(const LearnedFile& learned, CheckPace pace);

// Tells that the learned-data file `name`, of kind `kind` (a regular file or a link),
// cannot be read, so that the game goes on as if it held no records; the reporter tells it
// once per series.
void report_unusable_learn_file(GameFiles files, const std::string& name, FileKind kind);

}  // namespace zantrix
