#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/cell.hpp"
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
  // Takes the next record, in file order, whose board is 42 bytes long and whose cell is
  // `cell`.
  void add(std::string_view board, int cell, double score);

  // Adds the sums of `board`'s records to `scores`. False when a sum cannot stand for its
  // records at a cell's present score (see ScoreRun::add_to); `scores` may then hold some of
  // the additions.
  bool add_to(std::string_view board, std::array<double, kCells>& scores);

  // Makes room for `keys` keys at once, so that growing adds no work while they come.
  void reserve(std::size_t keys);

  void clear();
  std::size_t key_count();
  // The heap bytes the table holds.
  std::size_t memory_bytes();

 private:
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
  struct Pending {
    PackedKey key;
    std::uint64_t hash = 0;
    double score = 0.0;
  };

  static constexpr std::uint32_t kBoardBits = (1u << 20) - 1;
  static constexpr std::uint32_t kKeyBits = (1u << 26) - 1;
  static constexpr std::uint32_t kUsed = 1u << 26;
  static constexpr std::uint32_t kHasRun = 1u << 27;
  // Records are inserted in groups, their slots fetched ahead, so that the misses of a
  // large table overlap.
  static constexpr std::size_t kGroup = 32;

  static bool pack(std::string_view board, PackedKey& key);
  static std::uint64_t hash_of_board(const PackedKey& key);
  void flush();
  void insert(const Pending& record);
  void take_score(Slot& slot, const PackedKey& key, double score, bool first);
  void grow();
  void rehash(std::size_t capacity);

  template <typename T>
  struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t) { std::free(p); }
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) = default;
  };
  std::vector<Slot, LargePageAllocator<Slot>> slots_;
  std::size_t used_ = 0;
  int shift_ = 64;  // a hash's top (64 - shift_) bits give its home slot
  std::vector<Pending> pending_;
  std::unordered_map<PackedKey, ScoreRun, PackedKeyHash> runs_;
  // Boards of other bytes than "#", "X" and "O", keyed by the board and the cell index.
  std::unordered_map<std::string, ScoreRun> other_boards_;
};

}  // namespace zantrix
