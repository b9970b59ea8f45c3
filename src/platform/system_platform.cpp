#include "platform/system_platform.hpp"

#include <cmath>
#include <ctime>

#include "platform/stop_signals.hpp"
#include "platform/time_of_day.hpp"

namespace zantrix {

SystemPlatform::SystemPlatform(StopSignals* signals, std::string folder)
    : signals_(signals), files_(std::move(folder)) {}

void SystemPlatform::delay_seconds(double seconds) {
  if (!(seconds > 0)) return;
  timespec pause{};
  pause.tv_sec = static_cast<time_t>(seconds);
  pause.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
  // An interruption shortens the pause; nothing depends on its exact length.
  nanosleep(&pause, nullptr);
}

bool SystemPlatform::stop_requested() { return closed_ || (signals_ && signals_->requests() > 0); }

bool SystemPlatform::halt_requested() { return signals_ && signals_->requests() > 1; }

double SystemPlatform::timer_seconds() { return timer_from_seconds(time_of_day_.now()); }

void SystemPlatform::program_halt() { throw ProgramExit{0}; }

void SystemPlatform::program_restart_reset() {
  random_ = RandomGenerator{};
  screen_clear();
}

int SystemPlatform::wake_fd() const { return signals_ ? signals_->wake_fd() : -1; }

void SystemPlatform::take_wake() {
  if (signals_) signals_->drain_wake();
}

}  // namespace zantrix
