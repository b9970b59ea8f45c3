#include "learning/learned_totals.hpp"

#include "learning/learn_file_open.hpp"

namespace zantrix {

std::int64_t learned_total(Platform& platform, FileProblemReports& reports, LearnedIndex& index, Side side) {
  return refresh_learned_index(platform, reports, side, index) ? index.count_total() : 0;
}

}  // namespace zantrix
