#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "learning/learned_score_table.hpp"

namespace zantrix {

// Hands the records of one reading to a LearnedScoreTable in file order, in groups: each
// record is packed as it comes, its board read in place, and a group goes in at once, so
// that the table fetches the slots of a group ahead of their use.
class LearnedTableFeed {
 public:
  explicit LearnedTableFeed(LearnedScoreTable& table) : table_(table) {}

  // The next record, whose board is 42 bytes long; the bytes need to stay only for the call.
  void add(std::string_view board, Cell cell, double score) {
    if (!LearnedScoreTable::prepare(board, cell, score, group_[size_])) {
      // Such boards have keys of their own, apart from the packed ones: the group may go in later.
      table_.add_other(board, cell, score);
      return;
    }
    if (++size_ == group_.size()) finish();
  }

  // Puts every record added so far into the table.
  void finish() {
    table_.add_prepared(group_.data(), size_);
    size_ = 0;
  }

 private:
  // Small enough to stay in the nearest cache, large enough for the fetches to run ahead.
  static constexpr std::size_t kGroupSize = 256;

  LearnedScoreTable& table_;
  std::array<LearnedScoreTable::Prepared, kGroupSize> group_;
  std::size_t size_ = 0;
};

}  // namespace zantrix
