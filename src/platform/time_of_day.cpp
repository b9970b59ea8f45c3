#include "platform/time_of_day.hpp"

#include <cmath>
#include <ctime>

namespace zantrix {

double seconds_since_midnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const long whole = (local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec;
  return static_cast<double>(whole) + static_cast<double>(now.tv_nsec) / 1e9;
}

double timer_from_seconds(double seconds) {
  // The small allowance keeps a step's own start (k / 18.2, which multiplies back to just
  // under k) in step k.
  const double ticks = std::floor(seconds * kTimerTicksPerSecond + 1e-6);
  return ticks / kTimerTicksPerSecond;
}

}  // namespace zantrix
