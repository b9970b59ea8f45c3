#include "platform/time_of_day.hpp"

#include <cmath>

namespace zantrix {

double TimeOfDay::now() {
  timespec moment{};
  clock_gettime(CLOCK_REALTIME, &moment);
  return at(moment);
}

double TimeOfDay::at(const timespec& moment) {
  if (!converted_ || moment.tv_sec != converted_second_) {
    tm local{};
    localtime_r(&moment.tv_sec, &local);
    whole_seconds_ = (local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec;
    converted_second_ = moment.tv_sec;
    converted_ = true;
  }
  return static_cast<double>(whole_seconds_) + static_cast<double>(moment.tv_nsec) / 1e9;
}

double timer_from_seconds(double seconds) {
  // The small allowance keeps a step's own start (k / 18.2, which multiplies back to just
  // under k) in step k.
  const double ticks = std::floor(seconds * kTimerTicksPerSecond + 1e-6);
  return ticks / kTimerTicksPerSecond;
}

}  // namespace zantrix
