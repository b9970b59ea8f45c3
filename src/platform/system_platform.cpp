#include "platform/system_platform.hpp"

#include <signal.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <ctime>
#include <string>

#include "platform/fd_io.hpp"
#include "platform/stop_signals.hpp"
#include "platform/time_of_day.hpp"

namespace zantrix {

SystemPlatform::SystemPlatform(StopSignals* signals, std::string folder)
    : signals_(signals), files_(std::move(folder)) {}

void SystemPlatform::delay_seconds(double seconds) {
  flush_screen();
  if (!(seconds > 0)) return;
  timespec pause{};
  pause.tv_sec = static_cast<time_t>(seconds);
  pause.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
  // An interruption shortens the pause; nothing depends on its exact length.
  nanosleep(&pause, nullptr);
}

void SystemPlatform::look_for_close_requests() {
  const int requests = signals_ ? signals_->see_requests() : 0;
  if (requests == close_requests_seen_) return;
  close_requests_seen_ = requests;
  close_request_seen();
}

bool SystemPlatform::stop_requested() {
  look_for_close_requests();
  return session_end_status_ != 0 || (signals_ && signals_->requests() > 0);
}

bool SystemPlatform::halt_requested() { return end_insisted() || (signals_ && signals_->requests() > 0); }

bool SystemPlatform::end_insisted() {
  look_for_close_requests();
  return display_lost_ || (signals_ && (signals_->hung_up() || signals_->requests() > 1));
}

void SystemPlatform::poll() {
  suspend_if_asked();
  follow_terminal();
  if (halt_requested()) program_halt();
}

void SystemPlatform::suspend_if_asked() {
  // A close request that came first ends the game instead, at the caller's next look.
  if (!signals_ || !signals_->take_stop_key() || halt_requested()) return;
  leave_screen();
  int stop_signal = SIGTSTP;
  while (signals_->stop_program(stop_signal)) {
    // The shell's `kill` of the stopped job, or its exit, sends the request before the
    // continue: the terminal is the shell's by then, and the game gave its modes back.
    if (halt_requested()) halt_away_from_terminal();
    // Continued in the background (bg): stopped again until the terminal is the game's.
    if (!terminal_elsewhere()) break;
    stop_signal = SIGTTOU;
  }
  return_to_screen();
}

void SystemPlatform::halt_away_from_terminal() {
  terminal_given_up_ = true;
  // Whatever still goes to the terminal on the way out (the count of failed writes) is
  // written there as by any background job, instead of stopping the program for good with
  // nobody to continue it.
  sigset_t terminal_stop{};
  sigemptyset(&terminal_stop);
  sigaddset(&terminal_stop, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &terminal_stop, nullptr);
  // What was printed went out before the stop.
  throw ProgramExit{halt_status()};
}

void SystemPlatform::write_problem_lines(int fd, std::string_view lines) const {
  if (terminal_given_up_)
    write_without_waiting(fd, lines);
  else
    write_all(fd, lines);
}

double SystemPlatform::timer_seconds() { return timer_from_seconds(time_of_day_.now()); }

int SystemPlatform::status_unless_signalled(int exit_status) const {
  const int signal_number = signals_ ? signals_->first_request_signal() : 0;
  return signal_number != 0 ? exit_status_for_signal(signal_number) : exit_status;
}

void SystemPlatform::end_session(int exit_status) {
  if (session_end_status_ == 0) session_end_status_ = status_unless_signalled(exit_status);
}

void SystemPlatform::screen_write_failed(int error) {
  if (error == EPIPE)
    display_lost(exit_status_for_signal(SIGPIPE));
  else if (error == EIO)
    display_lost(exit_status_for_signal(SIGHUP));
  else  // a full disk or the like: the game goes on to its next question, as before
    end_session(kExitSessionOver);
}

void SystemPlatform::display_lost(int exit_status) {
  display_lost_ = true;
  end_session(exit_status);
}

int SystemPlatform::halt_status() const {
  return session_end_status_ != 0 ? session_end_status_ : status_unless_signalled(kExitSessionOver);
}

void SystemPlatform::program_halt() {
  flush_screen();
  throw ProgramExit{halt_status()};
}

void SystemPlatform::report_problem(std::string_view message) {
  if (told_.first_time(message)) tell_problem(message);
}

void SystemPlatform::close_problem_account() {
  for (const auto& [name, failed] : files_.take_failed_writes()) {
    // The first failure was told when it happened; a link is never written, which its one
    // line says already.
    const std::int64_t more = failed - 1;
    if (more > 0 && files_.kind_of(name) != FileKind::link)
      tell_problem(std::to_string(more) + (more == 1 ? " more write to " : " more writes to ") + name +
                   " failed in this series.");
  }
  told_.new_series();
}

void SystemPlatform::reset_for_restart() {
  close_problem_account();
  random_ = RandomGenerator{};
  screen_clear();
}

int SystemPlatform::wake_fd() const { return signals_ ? signals_->wake_fd() : -1; }

void SystemPlatform::take_wake() {
  if (signals_) signals_->drain_wake();
}

}  // namespace zantrix
