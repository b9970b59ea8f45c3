#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "learning/learned_score_table.hpp"

namespace zantrix {

// Hands the records of one reading to a LearnedScoreTable in file order, in groups. For a
// long reading a helper thread packs the records and fills the table while the reading goes
// on, so the reading does not wait for the table's memory; the table is the helper's alone
// until finish().
class LearnedTableFeed {
 public:
  LearnedTableFeed(LearnedScoreTable& table, bool with_helper);
  // Waits for the helper; a failure of its own is dropped, as the table is then cleared by
  // whoever let the feed go unfinished.
  ~LearnedTableFeed();
  LearnedTableFeed(const LearnedTableFeed&) = delete;
  LearnedTableFeed& operator=(const LearnedTableFeed&) = delete;

  // The next record, whose board is 42 bytes long.
  void add(std::string_view board, Cell cell, double score);

  // Returns once every record is in the table; throws what the helper failed with.
  void finish();

 private:
  struct Record {
    std::array<char, kCells> board;
    Cell cell;
    double score;
  };
  using Group = std::vector<Record>;

  static constexpr std::size_t kGroupSize = 2048;
  static constexpr std::size_t kGroupsInFlight = 8;

  void hand_over();
  void fill(Group& group);
  void run_helper();
  void stop_helper();

  LearnedScoreTable& table_;
  std::vector<LearnedScoreTable::Prepared> prepared_;  // the filler's
  Group filling_;
  std::thread helper_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Group> full_;
  std::vector<Group> spare_;
  bool closing_ = false;
  std::exception_ptr failure_;
};

}  // namespace zantrix
