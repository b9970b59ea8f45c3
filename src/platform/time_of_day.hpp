#pragma once

#include <ctime>

namespace zantrix {

// Ticks of the timer per second: the game's clock moves in steps of 1/18.2 second.
inline constexpr double kTimerTicksPerSecond = 18.2;

// Seconds since local midnight. The computer reads the clock before every random draw,
// hundreds of times a move, and the conversion to local time is what costs: it is done
// again only when the clock's whole second changes.
class TimeOfDay {
 public:
  // Now, at the system clock's full resolution.
  double now();
  // The same for `moment`, a reading of the system clock.
  double at(const timespec& moment);

 private:
  time_t converted_second_ = 0;
  bool converted_ = false;
  long whole_seconds_ = 0;
};

// The timer reading for a time of day: the start of the 1/18.2-second step it falls in.
// A reading fed back in gives itself.
double timer_from_seconds(double seconds);

}  // namespace zantrix
