#include "game/play_speed_delay.hpp"

#include <limits>

namespace zantrix {

std::int64_t play_speed_delay(std::int64_t play_speed) {
  const std::int64_t end = play_speed;
  std::int64_t counter = 1;
  while (counter <= end) {
    // The counter must never wrap, even when the end value is the largest 64-bit value.
    if (counter == std::numeric_limits<std::int64_t>::max()) break;
    ++counter;
    // An empty asm that claims to change the counter keeps the compiler from folding the
    // loop into one assignment: the pause is the counting itself.
    asm volatile("" : "+r"(counter));
  }
  return counter;
}

}  // namespace zantrix
