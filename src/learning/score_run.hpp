#pragma once

#include <cstdint>
#include <vector>

namespace zantrix {

// True when adding, one by one, whole numbers whose partial sums never exceed `largest` in
// magnitude to `start` gives exactly `start` plus their sum: every partial result is then
// a multiple of start's lowest bit (or of 1) small enough for a double to hold.
bool whole_sum_adds_exactly(double start, std::uint64_t largest);

// The scores of one position and cell, in file order, kept so that adding them to a cell
// score gives bit for bit what adding each in turn gives. The leading scores are kept as
// their sum while they are whole numbers and every partial sum stays within 2^53 in
// magnitude; from the first score that breaks this on, every score is kept as it is.
class ScoreRun {
 public:
  // A run whose scores so far, at least one, were whole numbers of 0 or more summing to
  // `sum` (at most 2^53).
  static ScoreRun of_whole_scores(std::uint64_t sum);

  void add(double score);

  // Adds the run to `cell`. False, leaving `cell` unchanged, when the sum cannot stand for
  // its scores because `cell` is not a whole number or too large in size (see
  // whole_sum_adds_exactly).
  bool add_to(double& cell) const;

  std::size_t kept_scores_capacity() const { return rest_.capacity(); }

 private:
  std::int64_t sum_ = 0;
  std::uint64_t largest_ = 0;  // the largest magnitude of the partial sums
  bool summed_ = false;        // whether the sum stands for any score
  std::vector<double> rest_;
};

}  // namespace zantrix
