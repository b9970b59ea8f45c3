#include "learning/learned_score_table.hpp"

#include <bit>
#include <cmath>
#include <sys/mman.h>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zantrix {
namespace {

constexpr std::uint64_t kAllCells = (std::uint64_t{1} << kCells) - 1;
constexpr std::size_t kFirstCapacity = 1024;

// The cells of the 42-byte board at p that hold `mark`, one bit per cell.
#if defined(__SSE2__)
std::uint64_t cells_of(const char* p, char mark) {
  const __m128i wanted = _mm_set1_epi8(mark);
  const auto bits = [&](int at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))));
  };
  // Bytes 0-15, 16-31 and 26-41, whose first six are known already.
  return bits(0) | bits(16) << 16 | (bits(26) >> 6) << 32;
}
#else
std::uint64_t cells_of(const char* p, char mark) {
  std::uint64_t out = 0;
  for (int k = 0; k < kCells; ++k) out |= static_cast<std::uint64_t>(p[k] == mark) << k;
  return out;
}
#endif

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// A score kept in a slot's sum: a whole number from 0 to 2^32 - 1, and not -0.0.
bool slot_score(double score, std::uint32_t& whole) {
  if (!(score >= 0.0 && score <= std::numeric_limits<std::uint32_t>::max()) || std::signbit(score)) return false;
  whole = static_cast<std::uint32_t>(score);
  return static_cast<double>(whole) == score;
}

}  // namespace

template <typename T>
T* LearnedScoreTable::LargePageAllocator<T>::allocate(std::size_t n) {
  constexpr std::size_t kLarge = 2 * 1024 * 1024;
  const std::size_t bytes = (n * sizeof(T) + kLarge - 1) / kLarge * kLarge;
  void* p = std::aligned_alloc(kLarge, bytes);
  if (!p) throw std::bad_alloc();
  ::madvise(p, bytes, MADV_HUGEPAGE);
  return static_cast<T*>(p);
}

std::size_t LearnedScoreTable::PackedKeyHash::operator()(const PackedKey& key) const {
  return mix(key.low ^ mix(key.high));
}

bool LearnedScoreTable::pack(std::string_view board, PackedKey& key) {
  const std::uint64_t x = cells_of(board.data(), 'X');
  const std::uint64_t o = cells_of(board.data(), 'O');
  const std::uint64_t empty = cells_of(board.data(), '#');
  if ((x | o | empty) != kAllCells) return false;
  key.low = x | o << kCells;
  key.high = static_cast<std::uint32_t>(o >> (64 - kCells));
  return true;
}

std::uint64_t LearnedScoreTable::hash_of_board(const PackedKey& key) {
  return mix(key.low ^ (static_cast<std::uint64_t>(key.high & kBoardBits) * 0x9e3779b97f4a7c15ULL));
}

void LearnedScoreTable::add(std::string_view board, int cell, double score) {
  PackedKey key;
  if (!pack(board, key)) {
    std::string name(board);
    name += static_cast<char>(cell);
    other_boards_[name].add(score);
    return;
  }
  key.high |= static_cast<std::uint32_t>(cell) << 20;
  pending_.push_back({key, hash_of_board(key), score});
  if (pending_.size() == kGroup) flush();
}

void LearnedScoreTable::flush() {
  if (pending_.empty()) return;
  while ((used_ + pending_.size()) * 2 > slots_.size()) grow();
  for (const Pending& record : pending_) __builtin_prefetch(&slots_[record.hash >> shift_]);
  for (const Pending& record : pending_) insert(record);
  pending_.clear();
}

void LearnedScoreTable::insert(const Pending& record) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = record.hash >> shift_;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!(slot.high & kUsed)) {
      slot = {record.key.low, record.key.high | kUsed, 0};
      ++used_;
      take_score(slot, record.key, record.score, true);
      return;
    }
    if (slot.low == record.key.low && (slot.high & kKeyBits) == record.key.high) {
      take_score(slot, record.key, record.score, false);
      return;
    }
  }
}

void LearnedScoreTable::take_score(Slot& slot, const PackedKey& key, double score, bool first) {
  std::uint32_t whole = 0;
  if (!(slot.high & kHasRun)) {
    if (slot_score(score, whole) && whole <= std::numeric_limits<std::uint32_t>::max() - slot.sum) {
      slot.sum += whole;
      return;
    }
    runs_[key] = first ? ScoreRun{} : ScoreRun::of_whole_scores(slot.sum);
    slot.high |= kHasRun;
    slot.sum = 0;
  }
  runs_[key].add(score);
}

void LearnedScoreTable::grow() { rehash(slots_.empty() ? kFirstCapacity : slots_.size() * 2); }

void LearnedScoreTable::reserve(std::size_t keys) {
  const std::size_t capacity = std::bit_ceil(std::max(keys * 2, kFirstCapacity));
  if (capacity > slots_.size()) rehash(capacity);
}

void LearnedScoreTable::rehash(std::size_t capacity) {
  auto old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  shift_ = 64 - std::countr_zero(slots_.size());
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!(slot.high & kUsed)) continue;
    std::size_t i = hash_of_board({slot.low, slot.high}) >> shift_;
    while (slots_[i].high & kUsed) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

bool LearnedScoreTable::add_to(std::string_view board, std::array<double, kCells>& scores) {
  flush();
  PackedKey key;
  if (!pack(board, key)) {
    if (other_boards_.empty()) return true;
    std::string name(board);
    name += '\0';
    for (int k = 0; k < kCells; ++k) {
      name.back() = static_cast<char>(k);
      const auto it = other_boards_.find(name);
      if (it != other_boards_.end() && !it->second.add_to(scores[static_cast<std::size_t>(k)])) return false;
    }
    return true;
  }
  if (slots_.empty()) return true;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash_of_board(key) >> shift_; slots_[i].high & kUsed; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.low != key.low || (slot.high & kBoardBits) != key.high) continue;
    const auto cell = static_cast<std::size_t>((slot.high & kKeyBits) >> 20);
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
  shift_ = 64;
  pending_.clear();
  runs_.clear();
  other_boards_.clear();
}

std::size_t LearnedScoreTable::key_count() {
  flush();
  return used_ + other_boards_.size();
}

std::size_t LearnedScoreTable::memory_bytes() {
  flush();
  // A node of an unordered map holds its value and the link to the next node.
  std::size_t bytes = slots_.capacity() * sizeof(Slot) + pending_.capacity() * sizeof(Pending);
  bytes += runs_.bucket_count() * sizeof(void*) + runs_.size() * (sizeof(void*) + sizeof(*runs_.begin()));
  for (const auto& [key, run] : runs_) bytes += run.kept_scores_capacity() * sizeof(double);
  bytes += other_boards_.bucket_count() * sizeof(void*);
  for (const auto& [name, run] : other_boards_)
    bytes +=
        sizeof(void*) + sizeof(*other_boards_.begin()) + name.capacity() + run.kept_scores_capacity() * sizeof(double);
  return bytes;
}

}  // namespace zantrix
