#pragma once

#include <cstdint>

namespace zantrix {

// Spreads the bits of a 64-bit key over the whole word (the splitmix64 finaliser). The
// tables keyed by positions need it: packed positions differ mostly in a few bits.
constexpr std::uint64_t mix_bits(std::uint64_t key) {
  key ^= key >> 30;
  key *= 0xbf58476d1ce4e5b9ULL;
  key ^= key >> 27;
  key *= 0x94d049bb133111ebULL;
  key ^= key >> 31;
  return key;
}

}  // namespace zantrix
