/*
 * Sums scores by board and cell in a hash table with linear probing, its key packed from the marks
 * and the cell's index. A slot keeps a plain 32-bit sum while its scores are whole and the sum
 * fits; otherwise its key moves for good to a ScoreRun in runs_. Boards that cannot be packed go
 * to other_boards_ under their text. The hash leaves the cell out, so add_to finds all cells of a
 * board in one walk from a single starting slot.
 */
#include "learning/learned_score_table.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <new>

#include "board/bit_mix.hpp"
#include "learning/board_marks.hpp"

namespace zantrix {
namespace {

constexpr std::size_t kFirstCapacity = 1024;
// Slots are fetched this many records ahead of their insertion, so that the misses of a
// large table overlap.
constexpr std::size_t kFetchAhead = 16;

// A score kept in a slot's sum: a whole number from 0 to 2^32 - 1, and not -0.0.
bool slot_score(double score, std::uint32_t& whole) {
  // The range is tested before the cast, which is undefined for a double that does not fit; NaN
  // fails the test too. A fraction is caught by casting back: 2.5 becomes 2 and differs.
  if (!(score >= 0.0 && score <= std::numeric_limits<std::uint32_t>::max()) || std::signbit(score)) return false;
  whole = static_cast<std::uint32_t>(score);
  return static_cast<double>(whole) == score;
}

}  // namespace

template <typename T>
T* LearnedScoreTable::LargePageAllocator<T>::allocate(std::size_t n) {
  constexpr std::size_t kLargePage = 2 * 1024 * 1024;
  // A table smaller than a large page would only waste the rest of it.
  if (n * sizeof(T) < kLargePage) {
    void* p = std::malloc(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  // aligned_alloc wants a multiple of the alignment, so 3 MiB become 4 MiB. Memory from either
  // branch can be given back with std::free.
  const std::size_t bytes = (n * sizeof(T) + kLargePage - 1) / kLargePage * kLargePage;
  void* p = std::aligned_alloc(kLargePage, bytes);
  if (!p) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
  return static_cast<T*>(p);
}

// The one table the allocator serves, made here as copies of a table allocate too.
template struct LearnedScoreTable::LargePageAllocator<LearnedScoreTable::Slot>;

// Takes every bit of high, so the flags must be masked off with kKeyBits before a key is looked up
// in runs_.
std::size_t LearnedScoreTable::PackedKeyHash::operator()(const PackedKey& key) const {
  return mix_bits(key.low ^ mix_bits(key.high));
}

// Masking high to the board's bits lets rehash pass a slot's high with its cell and flags still in
// it.
std::uint64_t LearnedScoreTable::hash_of_board(std::uint64_t low, std::uint32_t high) {
  return mix_bits(low ^ (static_cast<std::uint64_t>(high & kBoardBits) * 0x9e3779b97f4a7c15ULL));
}

// The marks of o start at bit kCells of low, and those that do not fit there go on in high, below
// the cell at bit 20. out.whole counts only when kWholeScore is set.
bool LearnedScoreTable::prepare(std::string_view board, Cell cell, double score, Prepared& out) {
  std::uint64_t x = 0, o = 0;
  if (!board_marks(board.data(), x, o)) return false;
  out.low = x | o << kCells;
  out.high = static_cast<std::uint32_t>(o >> (64 - kCells)) | static_cast<std::uint32_t>(cell.index()) << 20;
  out.hash = hash_of_board(out.low, out.high);
  out.score = score;
  if (slot_score(score, out.whole)) out.high |= kWholeScore;
  return true;
}

void LearnedScoreTable::add(std::string_view board, Cell cell, double score) {
  Prepared record;
  if (prepare(board, cell, score, record))
    add_prepared(&record, 1);
  else
    add_other(board, cell, score);
}

void LearnedScoreTable::add_positions(const PositionRecord* records, std::size_t count) {
  // Groups of this many go in at once, so that their slots are fetched ahead.
  constexpr std::size_t kGroup = 128;
  std::array<Prepared, kGroup> group;
  while (count > 0) {
    const std::size_t size = std::min(count, kGroup);
    for (std::size_t i = 0; i < size; ++i) {
      const PositionRecord& record = records[i];
      Prepared& out = group[i];
      // The key must be laid out just as in prepare, or add_to would not find these records. A
      // score of this type is whole already, so it needs no slot_score.
      out.low = record.x | record.o << kCells;
      out.high = static_cast<std::uint32_t>(record.o >> (64 - kCells)) | std::uint32_t{record.cell} << 20 | kWholeScore;
      out.whole = record.score;
      out.hash = hash_of_board(out.low, out.high);
      out.score = record.score;
    }
    add_prepared(group.data(), size);
    records += size;
    count -= size;
  }
}

void LearnedScoreTable::add_other(std::string_view board, Cell cell, double score) {
  std::string name(board);
  // The cell's index is the last byte of the name; add_to builds its names the same way.
  name += static_cast<char>(cell.index());
  other_boards_[name].add(score);
}

// At most three quarters of the slots are ever used, and the free ones end the probes of insert
// and add_to. With 1024 slots and 700 used, a group of 128 would make 828, over 768, so the table
// doubles first.
void LearnedScoreTable::add_prepared(const Prepared* records, std::size_t count) {
  // Room for every record as a new key keeps the slots in place while the group goes in.
  while ((used_ + count) * 4 > slots_.size() * 3) rehash(slots_.empty() ? kFirstCapacity : slots_.size() * 2);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) __builtin_prefetch(&slots_[records[i + kFetchAhead].hash >> shift_]);
    insert(records[i]);
  }
}

void LearnedScoreTable::insert(const Prepared& record) {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t key_high = record.high & kKeyBits;
  for (std::size_t i = record.hash >> shift_;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    const bool first = !(slot.high & kUsed);
    if (first) {
      slot = {record.low, key_high | kUsed, 0};
      ++used_;
    } else if (slot.low != record.low || (slot.high & kKeyBits) != key_high) {
      continue;
    }
    // The room left is compared, as adding first could wrap: at a sum of 4294967290 only 5 more
    // fit, so a score of 10 goes to a run.
    if ((record.high & kWholeScore) && !(slot.high & kHasRun) &&
        record.whole <= std::numeric_limits<std::uint32_t>::max() - slot.sum) {
      slot.sum += record.whole;
      return;
    }
    take_into_run(slot, record.score, first);
    return;
  }
}

// A sum of 7 followed by a score of 2.5 becomes a run begun with 7 and then given 2.5. The flag is
// set only once the run exists, since add_to looks up the run of a flagged slot with at().
void LearnedScoreTable::take_into_run(Slot& slot, double score, bool first) {
  const PackedKey key{slot.low, slot.high & kKeyBits};
  if (!(slot.high & kHasRun)) {
    runs_[key] = first ? ScoreRun{} : ScoreRun::of_whole_scores(slot.sum);
    slot.high |= kHasRun;
    slot.sum = 0;
  }
  runs_[key].add(score);
}

void LearnedScoreTable::rehash(std::size_t capacity) {
  auto old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  // The top bits of the hash choose the slot: 1024 slots give a shift of 54, leaving 10 bits. This
  // and the mask need a capacity that is a power of two.
  shift_ = 64 - std::countr_zero(slots_.size());
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!(slot.high & kUsed)) continue;
    // The old keys all differ, so a free slot is enough and no key is compared. Runs are found by
    // key, not by slot, and stay where they are.
    std::size_t i = hash_of_board(slot.low, slot.high) >> shift_;
    while (slots_[i].high & kUsed) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

// After false, some cells of scores may already hold their sums, so the caller cannot go on from
// them.
bool LearnedScoreTable::add_to(std::string_view board, CellScores& scores) const {
  Prepared key;
  if (!prepare(board, Cell(), 0.0, key)) {
    if (other_boards_.empty()) return true;
    std::string name(board);
    name += '\0';
    for (const Cell cell : kAllCells) {
      name.back() = static_cast<char>(cell.index());
      const auto it = other_boards_.find(name);
      if (it != other_boards_.end() && !it->second.add_to(scores[cell])) return false;
    }
    return true;
  }
  if (slots_.empty()) return true;
  const std::size_t mask = slots_.size() - 1;
  // A match does not end the walk, as each cell of the board has a slot of its own; only a free
  // slot does. No single slot is ever freed, so no gap can hide a later one.
  for (std::size_t i = key.hash >> shift_; slots_[i].high & kUsed; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.low != key.low || (slot.high & kBoardBits) != (key.high & kBoardBits)) continue;
    const Cell cell(static_cast<int>((slot.high & kKeyBits) >> 20));
    if (slot.high & kHasRun) {
      if (!runs_.at({slot.low, slot.high & kKeyBits}).add_to(scores[cell])) return false;
    } else {
      if (!whole_sum_adds_exactly(scores[cell], slot.sum)) return false;
      scores[cell] += static_cast<double>(slot.sum);
    }
  }
  return true;
}

void LearnedScoreTable::clear() {
  slots_ = {};
  used_ = 0;
  // Shifting a 64-bit hash by 64 is undefined, so nothing may probe an empty table: add_to returns
  // before it, and add_prepared makes slots first.
  shift_ = 64;
  runs_.clear();
  other_boards_.clear();
}

std::size_t LearnedScoreTable::memory_bytes() const {
  // A node of an unordered map holds its value and the link to the next node.
  std::size_t bytes = slots_.capacity() * sizeof(Slot);
  bytes += runs_.bucket_count() * sizeof(void*) + runs_.size() * (sizeof(void*) + sizeof(*runs_.begin()));
  for (const auto& [key, run] : runs_) bytes += run.kept_scores_capacity() * sizeof(double);
  bytes += other_boards_.bucket_count() * sizeof(void*);
  for (const auto& [name, run] : other_boards_)
    bytes +=
        sizeof(void*) + sizeof(*other_boards_.begin()) + name.capacity() + run.kept_scores_capacity() * sizeof(double);
  return bytes;
}

}  // namespace zantrix
