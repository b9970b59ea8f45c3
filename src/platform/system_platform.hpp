#pragma once

#include <string>

#include "platform/grid_platform.hpp"
#include "platform/posix_file_store.hpp"
#include "platform/time_of_day.hpp"

namespace zantrix {

class StopSignals;

// What both real front ends share: the system clock, the files of the working folder and
// the close requests (signals, and whatever the front end finds closed itself).
class SystemPlatform : public GridPlatform {
 public:
  // `signals` may be null: then only the front end's own findings close the window.
  explicit SystemPlatform(StopSignals* signals, std::string folder = ".");

  void delay_seconds(double seconds) override;
  bool stop_requested() override;
  bool halt_requested() override;
  double timer_seconds() override;
  FileStore& files() override { return files_; }
  [[noreturn]] void program_halt() override;
  void program_restart_reset() override;

 protected:
  // Marks the window as closed: the input is over or the screen cannot be written.
  void close_window() { closed_ = true; }
  // The descriptor that becomes readable when a signal arrived, or -1.
  int wake_fd() const;
  // Clears the wake-up after a wait that it ended.
  void take_wake();
  StopSignals* signals() const { return signals_; }

 private:
  StopSignals* signals_;
  PosixFileStore files_;
  TimeOfDay time_of_day_;
  bool closed_ = false;
};

}  // namespace zantrix
