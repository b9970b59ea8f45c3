#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zantrix::learn_test {

// A plain running hash of four 64-bit lanes, each step lane' = rotl(lane ^ word, 31) * K,
// with no secret. Each step can be undone, so bytes computed from the file can bring a lane
// back after an edit: the tests make such bytes to show that the whole-file check, which
// holds the bytes against a PrefixHash, is not fooled by them where such a hash would be.
struct LaneHash {
  static constexpr std::size_t kLanes = 4;
  static constexpr std::size_t kStep = kLanes * sizeof(std::uint64_t);
  static constexpr std::uint64_t kMultiplier = 0xbf58476d1ce4e5b9ULL;

  // The lanes after every whole step in the first `size` bytes.
  static std::array<std::uint64_t, kLanes> lanes_of(const std::string& bytes, std::size_t size) {
    std::array<std::uint64_t, kLanes> lanes{};
    for (std::size_t at = 0; at + kStep <= size; at += kStep) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = step(lanes[lane], word_at(bytes, at + lane * 8));
    }
    return lanes;
  }

  static std::uint64_t step(std::uint64_t lane, std::uint64_t word) { return std::rotl(lane ^ word, 31) * kMultiplier; }

  static std::uint64_t word_at(const std::string& bytes, std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
  }

  // The inverse of kMultiplier modulo 2^64, by Newton's iteration.
  static constexpr std::uint64_t inverse_multiplier() {
    std::uint64_t inverse = kMultiplier;  // right in the low 3 bits, as for any odd number
    for (int i = 0; i < 5; ++i) inverse *= 2 - kMultiplier * inverse;
    return inverse;
  }
};

// Changes `edited`, which is `original` but for bytes before `at`, in the 8 bytes of the
// same lane one step (32 bytes) past the step that holds `at`, so that the lane comes back
// to its value in `original`: every lane, and so the hash, is then the same for both.
// Returns the offset of the bytes changed.
inline std::size_t bring_lane_back(const std::string& original, std::string& edited, std::size_t at) {
  using H = LaneHash;
  const std::size_t step_start = at / H::kStep * H::kStep;
  const std::size_t lane = at % H::kStep / sizeof(std::uint64_t);
  const std::size_t next = step_start + H::kStep;
  const std::size_t fixed = next + lane * sizeof(std::uint64_t);
  // The lane before the next step, in the edited bytes, and after it, in the original ones.
  const std::uint64_t before = H::lanes_of(edited, next)[lane];
  const std::uint64_t wanted = H::lanes_of(original, next + H::kStep)[lane];
  const std::uint64_t word = std::rotr(wanted * H::inverse_multiplier(), 31) ^ before;
  std::memcpy(edited.data() + fixed, &word, sizeof word);
  return fixed;
}

}  // namespace zantrix::learn_test
