#pragma once

#include <string>

#include "board/side.hpp"
#include "learning/learned_index.hpp"
#include "platform/file_problem_reports.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Brings the side's index up to the side's learned-data file. False when the file is
// missing or cannot be used: the index is then cleared, as the file counts as one without
// records. A file that is there but cannot be read (no permission) and a link, which is
// never followed, are told to the operator once per series (see report_unusable_learn_file);
// a missing one, and a folder, pipe or device under the name, are no problem.
bool refresh_learned_index(Platform& platform, FileProblemReports& reports, Side side, LearnedIndex& index);

// Tells, once per series, that the learned-data file `name`, of kind `kind` (a regular
// file or a link), cannot be read, so that the game goes on as if it held no records.
void report_unusable_learn_file(Platform& platform, FileProblemReports& reports, const std::string& name,
                                FileKind kind);

}  // namespace zantrix
