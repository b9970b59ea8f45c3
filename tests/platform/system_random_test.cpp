#include "platform/system_random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

namespace zantrix {
namespace {

// The keys drawn from it must be whole and new at every draw: a byte left as it was, at
// any length, or a draw that repeats, would make them guessable. Each byte is nonzero in
// at least one of many draws but for a chance far below any test's.
TEST(SystemRandom, FillsEveryByteAndDrawsAnew) {
  for (const std::size_t size : {1u, 7u, 8u, 33u, 192u, 300u}) {
    std::vector<bool> ever_set(size, false);
    std::vector<std::byte> last;
    for (int draw = 0; draw < 64; ++draw) {
      std::vector<std::byte> bytes(size, std::byte{0});
      fill_from_system_random(bytes);
      for (std::size_t at = 0; at < size; ++at) ever_set[at] = ever_set[at] || bytes[at] != std::byte{0};
      if (size >= 8) {
        EXPECT_NE(bytes, last) << size << " bytes, draw " << draw;
      }
      last = bytes;
    }
    for (std::size_t at = 0; at < size; ++at) EXPECT_TRUE(ever_set[at]) << size << " bytes, byte " << at;
  }
}

}  // namespace
}  // namespace zantrix
