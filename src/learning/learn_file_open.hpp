#pragma once

#include <memory>

#include "board/side.hpp"
#include "learning/learned_index.hpp"
#include "platform/file_problem_reports.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Opens the side's learned-data file for reading; nullptr when it is missing or cannot be
// opened, which the readers take as a file without records. A file that is there but
// cannot be read (no permission) and a link, which is never followed, are told to the
// operator once per series; a missing one, and a folder, pipe or device under the name,
// read as a file without records and are no problem.
std::unique_ptr<ByteReader> open_learn_file(Platform& platform, FileProblemReports& reports, Side side);

// Brings the side's index up to the side's learned-data file by the same rule. False when
// the file is missing or cannot be used: the index is then cleared, as the file counts as
// one without records, and the problem is told as open_learn_file tells it.
bool refresh_learned_index(Platform& platform, FileProblemReports& reports, Side side, LearnedIndex& index);

}  // namespace zantrix
