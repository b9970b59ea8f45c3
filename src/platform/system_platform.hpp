#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_platform.hpp"
#include "platform/posix_file_store.hpp"
#include "platform/problem_lines.hpp"
#include "platform/time_of_day.hpp"

namespace zantrix {

class StopSignals;

// What both real front ends share: the system clock, the files of the working folder and
// the close requests (signals, and whatever the front end finds closed itself).
class SystemPlatform : public GridPlatform {
 public:
  // `signals` may be null: then only the front end's own findings end the session.
  explicit SystemPlatform(StopSignals* signals, std::string folder = ".");

  // Shows what was printed, then pauses.
  void delay_seconds(double seconds) override;
  bool stop_requested() override;
  bool halt_requested() override;
  // Suspends on a press of the stop key, lets the front end follow its terminal, then halts
  // on a halt request.
  void poll() override;
  double timer_seconds() override;
  FileStore& files() override { return files_; }
  // Shows what was printed, then stops.
  [[noreturn]] void program_halt() override;
  // Also closes the series' account of failed writes (see report_problem).
  void reset_for_restart() override;
  // A problem is told once per series: the same line again is not told, however often the
  // game reports it (ProblemLines). At the series' end, and at the program's, a file whose
  // writes failed more than once gets one line more with the count of the others.
  void report_problem(std::string_view message) final;

 protected:
  // Marks the session as over: the input ran out or the screen cannot be written.
  // `exit_status` is what a halt then ends the program with, unless a close signal came
  // first; only the first closing counts.
  void end_session(int exit_status);
  // True once the program must end even where the game cannot reach a poll point: a second
  // close request, a hang-up, or the display lost.
  bool end_insisted();
  // The exit status of a halt: that of whatever ended the session first.
  int halt_status() const;
  // The screen could not be written; `error` as write_all returns it. A vanished reader
  // (EPIPE) or a terminal that is gone (EIO) loses the display, exiting as SIGPIPE or a
  // hang-up would; any other refusal only ends the session.
  void screen_write_failed(int error);
  // Nobody can see the screen or answer it any more: the game halts at its next point
  // between steps instead of playing on to its next question.
  void display_lost(int exit_status);
  // The descriptor that becomes readable when a signal arrived, or -1.
  int wake_fd() const;
  // Clears the wake-up after a wait that it ended.
  void take_wake();
  StopSignals* signals() const { return signals_; }
  // Acts on a press of the stop key that came since the last look: leaves the screen,
  // stops the program and comes back to the screen once it is continued in the foreground,
  // or at once where no shell could continue it (see StopSignals::stop_program). Continued
  // in the background, it stops again until the shell hands the terminal back; a close
  // request that came while it stood ends the program without touching the terminal. The
  // front end calls it wherever a wait of its own is woken.
  void suspend_if_asked();
  // True once the program was ended while the terminal was the shell's: what the front end
  // gives back at its end was given back at the stop already.
  bool terminal_given_up() const { return terminal_given_up_; }
  // Writes problem lines to the error output `fd`. Once the terminal was given up, the
  // program is a background job whose error output may be the shell's terminal: it goes
  // there as any background job's does, but only as far as taken at once, so that nothing
  // there can hold the program's end.
  void write_problem_lines(int fd, std::string_view lines) const;
  // Whether the terminal the front end uses is in another process group's hands (the
  // shell's, or another job's).
  virtual bool terminal_elsewhere() const { return false; }
  // The front end's share of a suspension: what it gives the terminal back before the
  // program stops, and what it draws again once continued.
  virtual void leave_screen() { flush_screen(); }
  virtual void return_to_screen() {}
  // The front end's share of a poll point: a terminal's new size, or a terminal too small.
  virtual void follow_terminal() {}
  // Called on the game thread when it first sees a new close request (at its next look
  // for one, between steps at the latest), so that what was printed before it is shown.
  virtual void close_request_seen() { flush_screen(); }
  // Puts a problem line before the operator (report_problem has picked which).
  virtual void tell_problem(std::string_view message) = 0;
  // Tells how many more writes failed per file in the series, and starts the next series'
  // account; the front end calls it once more at the program's end.
  void close_problem_account();

 private:
  // Tells close_request_seen about close requests that came since the last look; once it
  // looked, the signal watcher stops kicking this thread for them.
  void look_for_close_requests();
  // The exit status of the first close signal, or `exit_status` when none came.
  int status_unless_signalled(int exit_status) const;
  [[noreturn]] void halt_away_from_terminal();

  StopSignals* signals_;
  int close_requests_seen_ = 0;
  PosixFileStore files_;
  TimeOfDay time_of_day_;
  // 0 while the front end found the session going on.
  int session_end_status_ = 0;
  bool display_lost_ = false;
  bool terminal_given_up_ = false;
  ProblemLines told_;
};

}  // namespace zantrix
