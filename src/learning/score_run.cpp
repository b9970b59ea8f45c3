#include "learning/score_run.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zantrix {
namespace {

constexpr std::int64_t kTwoTo53 = std::int64_t{1} << 53;

std::uint64_t magnitude(std::int64_t n) {
  return n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
}

}  // namespace

bool whole_sum_adds_exactly(double start, std::uint64_t largest) {
  if (!std::isfinite(start)) return false;
  // start is a multiple of 2^lowest; the partial results are multiples of 2^min(lowest, 0).
  int lowest = 0;
  if (start != 0.0) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(start), &exponent);
    const auto digits = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    lowest = exponent - 53 + std::countr_zero(digits);
  }
  // Multiples of 2^q up to 2^(53 + q) in magnitude are doubles; |start| + largest bounds
  // every partial result.
  const double limit = std::ldexp(1.0, 53 + std::min(lowest, 0));
  const auto bound = static_cast<double>(largest);
  return bound <= limit && std::fabs(start) <= limit - bound;
}

ScoreRun ScoreRun::of_whole_scores(std::uint64_t sum) {
  ScoreRun run;
  run.sum_ = static_cast<std::int64_t>(sum);
  run.largest_ = sum;
  run.summed_ = true;
  return run;
}

void ScoreRun::add(double score) {
  // -0.0 stays out of the sum: a cell of -0.0 keeps its sign only through additions of -0.0.
  if (rest_.empty() && std::fabs(score) <= static_cast<double>(kTwoTo53) && std::trunc(score) == score &&
      !(score == 0.0 && std::signbit(score))) {
    const std::int64_t partial = sum_ + static_cast<std::int64_t>(score);
    if (magnitude(partial) <= static_cast<std::uint64_t>(kTwoTo53)) {
      sum_ = partial;
      largest_ = std::max(largest_, magnitude(partial));
      summed_ = true;
      return;
    }
  }
  rest_.push_back(score);
}

bool ScoreRun::add_to(double& cell) const {
  double value = cell;
  if (summed_) {
    if (!whole_sum_adds_exactly(value, largest_)) return false;
    value += static_cast<double>(sum_);
  }
  for (const double score : rest_) value += score;
  cell = value;
  return true;
}

}  // namespace zantrix
