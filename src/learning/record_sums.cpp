/*
 * Adds up matching records' scores as they are streamed, and rounds a running count total without
 * leaving the 64-bit range.
 */
#include "learning/record_sums.hpp"

#include <cmath>
#include <limits>

#include "learning/learned_file_reader.hpp"

namespace zantrix {

void add_matching_scores(ByteReader& source, std::string_view board, CellScores& scores) {
  LearnedFileReader reader(source);
  LearnedRecordView record;
  while (reader.next_matching(record, board))
    if (const std::optional<Cell> cell = Cell::parse(record.cell)) scores[*cell] += record.score;
}

std::int64_t add_count_rounded(std::int64_t total, double count) {
  const double sum = static_cast<double>(total) + count;
  // A NaN count leaves the total as it was.
  if (std::isnan(sum)) return total;
  double whole = std::floor(sum);
  const double fraction = sum - whole;
  // An exact half moves only an odd floor: 2.5 stays 2, while 3.5 becomes 4.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  // 2^63 is the first double past the 64-bit range; -2^63 is its last value.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // Both limits are tested before the cast, which is undefined for a double outside the range.
  if (whole >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (whole < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace zantrix
