#include "learning/learned_totals.hpp"

#include <cmath>
#include <limits>

#include "learning/learn_file_open.hpp"
#include "learning/learn_file_reader.hpp"

namespace zantrix {

namespace {

std::int64_t add_rounded(std::int64_t total, double count) {
  const double sum = static_cast<double>(total) + count;
  if (std::isnan(sum)) return total;
  double whole = std::floor(sum);
  const double fraction = sum - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  // 2^63 is the first double past the 64-bit range; -2^63 is its last value.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (whole >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (whole < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace

// Whole counts of small totals add exactly, as the rounded double sum would.
std::int64_t add_count_to_total(std::int64_t total, double count) {
  constexpr std::int64_t kExact = std::int64_t{1} << 52;
  if (count >= -kExact && count <= kExact && total > -kExact && total < kExact) {
    const auto whole = static_cast<std::int64_t>(count);
    if (static_cast<double>(whole) == count) return total + whole;
  }
  return add_rounded(total, count);
}

std::int64_t learned_total(Platform& platform, FileProblemReports& reports, Side side) {
  std::int64_t total = 0;
  const std::unique_ptr<ByteReader> source = open_learn_file(platform, reports, side);
  if (!source) return total;
  LearnFileReader reader(*source);
  LearnRecordView record;
  while (reader.next(record)) total = add_count_to_total(total, record.count);
  return total;
}

std::int64_t learned_total(Platform& platform, FileProblemReports& reports, LearnedIndex& index, Side side) {
  return refresh_learned_index(platform, reports, side, index) ? index.count_total() : 0;
}

}  // namespace zantrix
