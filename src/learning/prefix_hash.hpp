#pragma once

#include <cstddef>
#include <cstdint>

// The hashing state is kept by value, so its layout is needed here.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

namespace zantrix {

// A hash of a file's first bytes, taken on as more are read, so that the bytes an index
// read can be compared with the file's bytes now without keeping them. It is XXH3's 128-bit
// hash under a secret drawn from the system's random source once per run: whoever writes
// the file cannot know the secret, so no bytes computed from the file can undo an edit for
// it, and bytes that differ hash apart but for a chance of the order of one in 2^64. XXH3
// runs faster than the bytes come from memory, and its hash can be taken at any point of
// the stream, which the index does at the end of the last reading.
class PrefixHash {
 public:
  PrefixHash();

  void add(const char* bytes, std::size_t size);

  // How many bytes were added.
  std::uint64_t size() const { return size_; }

  // The hash of the bytes added; it depends on the run's secret, so two runs give two
  // values for the same bytes.
  XXH128_hash_t value() const;

  // Whether both took the same bytes; between two runs' hashes it means nothing.
  friend bool operator==(const PrefixHash& a, const PrefixHash& b);

 private:
  XXH3_state_t state_{};
  std::uint64_t size_ = 0;
};

}  // namespace zantrix
