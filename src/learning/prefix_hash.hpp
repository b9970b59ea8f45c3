#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zantrix {

// A hash of a file's first bytes, taken on as more are read, so that the bytes an index
// read can be compared with the file's bytes now without keeping them. Each step is a
// bijection of the state for a given word and of the word for a given state, so bytes
// that differ in one 8-byte word always hash apart; other differences hash apart but for a
// chance of one in 2^64. Four lanes keep the multiplications of one step independent,
// which lets it run at about the speed the bytes come from memory.
class PrefixHash {
 public:
  void add(const char* bytes, std::size_t size) {
    size_ += size;
    if (pending_size_ > 0) {
      const std::size_t taken = std::min(size, kStep - pending_size_);
      std::memcpy(pending_.data() + pending_size_, bytes, taken);
      pending_size_ += taken;
      bytes += taken;
      size -= taken;
      if (pending_size_ < kStep) return;
      step(pending_.data());
      pending_size_ = 0;
    }
    for (; size >= kStep; bytes += kStep, size -= kStep) step(bytes);
    std::memcpy(pending_.data(), bytes, size);
    pending_size_ = size;
  }

  // How many bytes were added.
  std::uint64_t size() const { return size_; }

  friend bool operator==(const PrefixHash& a, const PrefixHash& b) {
    return a.size_ == b.size_ && a.lanes_ == b.lanes_ &&
           std::memcmp(a.pending_.data(), b.pending_.data(), a.pending_size_) == 0;
  }

 private:
  static constexpr std::size_t kLanes = 4;
  static constexpr std::size_t kStep = kLanes * sizeof(std::uint64_t);

  void step(const char* bytes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, bytes + lane * sizeof word, sizeof word);
      lanes_[lane] = std::rotl(lanes_[lane] ^ word, 31) * 0xbf58476d1ce4e5b9ULL;
    }
  }

  std::array<std::uint64_t, kLanes> lanes_{};
  std::array<char, kStep> pending_{};
  std::size_t pending_size_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace zantrix
