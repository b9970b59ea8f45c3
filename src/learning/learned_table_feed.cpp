/*
 * Copies records into groups of kGroupSize and moves each group into the score table, on the
 * calling thread or on one helper thread. With a helper, filled groups queue in `full_` and
 * emptied ones come back through `spare_`, both guarded by `mutex_`; a single consumer taking from
 * the front keeps file order. finish() must follow the last add(), because the destructor drops a
 * group that is only partly filled.
 */
#include "learning/learned_table_feed.hpp"

#include <cstring>
#include <utility>

namespace zantrix {

LearnedTableFeed::LearnedTableFeed(LearnedScoreTable& table, bool with_helper) : table_(table) {
  filling_.reserve(kGroupSize);
  if (!with_helper) return;
  // Every group the reading can fill ahead of the helper, made once and passed round.
  spare_.resize(kGroupsInFlight + 1);
  for (Group& group : spare_) group.reserve(kGroupSize);
  helper_ = std::thread([this] { run_helper(); });
}

LearnedTableFeed::~LearnedTableFeed() { stop_helper(); }

void LearnedTableFeed::add(std::string_view board, Cell cell, double score) {
  Record& record = filling_.emplace_back();
  // Copied because the helper may read the board after the caller has reused its buffer.
  std::memcpy(record.board.data(), board.data(), kCells);
  record.cell = cell;
  record.score = score;
  if (filling_.size() == kGroupSize) hand_over();
}

void LearnedTableFeed::finish() {
  hand_over();
  stop_helper();
  // The helper is joined by now, so `failure_` needs no lock.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void LearnedTableFeed::hand_over() {
  if (filling_.empty()) return;
  if (!helper_.joinable()) {
    fill(filling_);
    filling_.clear();
    return;
  }
  Group next;
  {
    std::unique_lock lock(mutex_);
    // Blocks the reading while no group is spare, which bounds the memory in use when the helper
    // falls behind.
    changed_.wait(lock, [this] { return !spare_.empty(); });
    full_.push_back(std::move(filling_));
    next = std::move(spare_.back());
    spare_.pop_back();
  }
  changed_.notify_all();
  filling_ = std::move(next);
}

void LearnedTableFeed::fill(Group& group) {
  prepared_.clear();
  for (const Record& record : group) {
    const std::string_view board(record.board.data(), kCells);
    // prepare writes straight into the new element, so a board it refuses must be popped again
    // before the group goes in.
    if (!LearnedScoreTable::prepare(board, record.cell, record.score, prepared_.emplace_back())) {
      prepared_.pop_back();
      table_.add_other(board, record.cell, record.score);
    }
  }
  table_.add_prepared(prepared_.data(), prepared_.size());
}

void LearnedTableFeed::run_helper() {
  for (;;) {
    Group group;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !full_.empty() || closing_; });
      // Checking `full_` rather than `closing_` lets the groups still queued go in before the
      // thread ends.
      if (full_.empty()) return;
      group = std::move(full_.front());
      full_.pop_front();
    }
    changed_.notify_all();
    // After a failure the records are dropped: the reading's owner learns of it at finish().
    if (!failure_) try {
        fill(group);
      } catch (...) {
        failure_ = std::current_exception();
      }
    group.clear();
    {
      std::lock_guard lock(mutex_);
      spare_.push_back(std::move(group));
    }
    changed_.notify_all();
  }
}

void LearnedTableFeed::stop_helper() {
  if (!helper_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  helper_.join();
}

}  // namespace zantrix
