#pragma once

namespace zantrix {

// Ticks of the timer per second: the game's clock moves in steps of 1/18.2 second.
inline constexpr double kTimerTicksPerSecond = 18.2;

// Seconds since local midnight now, at the system clock's full resolution.
double seconds_since_midnight();

// The timer reading for a time of day: the start of the 1/18.2-second step it falls in.
// A reading fed back in gives itself.
double timer_from_seconds(double seconds);

}  // namespace zantrix
