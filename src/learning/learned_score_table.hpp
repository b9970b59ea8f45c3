#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/cell.hpp"
#include "board/cell_scores.hpp"
#include "learning/learned_record.hpp"
#include "learning/score_run.hpp"

namespace zantrix {

// The scores of a learned-data file's records gathered per board and cell, in file order,
// so that one lookup adds to a side's cell scores exactly what adding every matching
// record in turn would add.
//
// A board of "#", "X" and "O" is packed into 84 bits, and a key whose scores are whole
// numbers of 0 or more, summing to less than 2^32, lives in one 16-byte slot of an
// open-addressing table; the slots of one board lie together. Any other key keeps a
// ScoreRun beside the table.
class LearnedScoreTable {
 public:
  // Takes the next records, in file order.
  void add_positions(const PositionRecord* records, std::size_t count);
  // Takes the next record, whose board is 42 bytes long.
  void add(std::string_view board, Cell cell, double score);

  // Adds the sums of `board`'s records to `scores`. False when a sum cannot stand for its
  // records at a cell's present score (see ScoreRun::add_to); `scores` may then hold some of
  // the additions.
  bool add_to(std::string_view board, CellScores& scores) const;

  void clear();
  std::size_t key_count() const { return used_ + other_boards_.size(); }
  // The heap bytes the table holds.
  std::size_t memory_bytes() const;

 private:
  // A record made ready for the table: its key packed and its board's hash.
  struct Prepared {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::uint32_t whole = 0;  // the score, when kWholeScore is set in high
    std::uint64_t hash = 0;
    double score = 0.0;
  };
  struct PackedKey {
    std::uint64_t low = 0;   // the X cells 0 to 41, then the O cells 0 to 21
    std::uint32_t high = 0;  // the O cells 22 to 41, then the cell index from bit 20
    friend bool operator==(const PackedKey&, const PackedKey&) = default;
  };
  struct PackedKeyHash {
    std::size_t operator()(const PackedKey& key) const;
  };
  struct Slot {
    std::uint64_t low = 0;
    std::uint32_t high = 0;  // the key's high word and the flags below
    std::uint32_t sum = 0;   // the sum of the key's scores while it has no run
  };
  // The table is large and read at random: large pages spare the address translations.
  template <typename T>
  struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t) { std::free(p); }
    // As every allocator must tell: any one of them frees what another allocated.
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
  };

  static constexpr std::uint32_t kBoardBits = (1u << 20) - 1;
  static constexpr std::uint32_t kKeyBits = (1u << 26) - 1;
  static constexpr std::uint32_t kUsed = 1u << 26;
  static constexpr std::uint32_t kHasRun = 1u << 27;
  static constexpr std::uint32_t kWholeScore = 1u << 28;  // in a prepared record only

  static std::uint64_t hash_of_board(std::uint64_t low, std::uint32_t high);
  // Prepares a record whose board is 42 bytes long; false for a board of other bytes than
  // "#", "X" and "O", which add_other takes.
  static bool prepare(std::string_view board, Cell cell, double score, Prepared& out);
  void add_prepared(const Prepared* records, std::size_t count);
  void add_other(std::string_view board, Cell cell, double score);
  void insert(const Prepared& record);
  void take_into_run(Slot& slot, double score, bool first);
  void rehash(std::size_t capacity);

  std::vector<Slot, LargePageAllocator<Slot>> slots_;
  std::size_t used_ = 0;
  int shift_ = 64;  // a hash's top (64 - shift_) bits give its home slot
  std::unordered_map<PackedKey, ScoreRun, PackedKeyHash> runs_;
  // Boards of other bytes than "#", "X" and "O", keyed by the board and the cell index.
  std::unordered_map<std::string, ScoreRun> other_boards_;
};

}  // namespace zantrix
