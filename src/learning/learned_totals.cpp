/*
 * Refreshes the index with complete checks before reading its total.
 */
#include "learning/learned_totals.hpp"

namespace zantrix {

std::int64_t learned_total(const LearnedFile& learned) {
  return refresh_learned_index(learned, CheckPace::complete) ? learned.index.count_total() : 0;
}

}  // namespace zantrix
