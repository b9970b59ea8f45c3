#pragma once

#include <cstdint>

#include "learning/learn_file_open.hpp"

namespace zantrix {

// The sum of the count fields of the side's learned-data file (see add_count_to_total),
// through the side's index, which is refreshed first with every check of the file's bytes
// that is due, so that the total is a whole reading's; 0 for a missing file or one that
// cannot be used (see refresh_learned_index).
std::int64_t learned_total(const LearnedFile& learned);

}  // namespace zantrix
