#include "game/play_speed_delay.hpp"

#include <limits>

namespace zantrix {
namespace {

// How many counts pass between two looks at a halt request: about a millisecond of
// counting, so a pause of any length ends promptly while the look itself costs nothing.
constexpr std::int64_t kCountsBetweenHaltChecks = std::int64_t{1} << 20;

}  // namespace

void play_speed_delay(FlowState& flow, Platform& platform) {
  // The status line the turn printed must be in sight while the count runs.
  platform.flush_screen();
  const std::int64_t end = flow.play_speed;
  std::int64_t counter = 1;
  while (counter <= end) {
    // The counter must never wrap, even when the end value is the largest 64-bit value.
    if (counter == std::numeric_limits<std::int64_t>::max()) break;
    ++counter;
    // An empty asm that claims to change the counter keeps the compiler from folding the
    // loop into one assignment: the pause is the counting itself.
    asm volatile("" : "+r"(counter));
    if ((counter & (kCountsBetweenHaltChecks - 1)) == 0 && platform.halt_requested()) platform.program_halt();
  }
  flow.delay_counter = counter;
}

}  // namespace zantrix
