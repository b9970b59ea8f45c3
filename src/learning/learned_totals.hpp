#pragma once

#include <cstdint>

#include "board/side.hpp"
#include "learning/learned_index.hpp"
#include "platform/file_problem_reports.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The sum of the count fields of the side's learned-data file; 0 for a missing file or one
// that cannot be used (see open_learn_file).
std::int64_t learned_total(Platform& platform, FileProblemReports& reports, Side side);

// The same through the side's index, which is refreshed first.
std::int64_t learned_total(Platform& platform, FileProblemReports& reports, LearnedIndex& index, Side side);

// One record's step of the total: the sum in double precision, rounded to the nearest whole
// number (halves to even), held at the ends of the 64-bit range instead of overflowing.
std::int64_t add_count_to_total(std::int64_t total, double count);

}  // namespace zantrix
