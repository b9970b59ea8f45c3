#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace zantrix {

// Receives the signals that end the session (interrupt, terminate, hang-up, quit), the
// terminal's stop key (SIGTSTP) and terminal resizes on a watcher thread of its own,
// instead of letting them interrupt the game: the game sees them only where it polls, so no
// signal ever stops it inside a file write. While it lives, output to a vanished reader
// (SIGPIPE) and a file past the size limit (SIGXFSZ) make the write fail instead of killing
// the program.
// The stop key gets a handler of the program's own, which never runs since the signal stays
// blocked: a screen library started later then leaves the signal alone, where its own
// handling would set it to ignored while it draws and so drop every press meanwhile.
// A close signal or stop key that was ignored when the program started is left ignored.
// Continues (SIGCONT) are counted too, so that the game can tell a stop that a shell ended
// from one the system discarded, and which requests came before the continue.
// A press of the stop key or a close request also kicks the game thread
// (game_thread_kick.hpp), again and again until it takes the press or has seen the request,
// so that a write to a terminal that reads slowly cannot keep it from its next poll point.
// One per process; it blocks these signals in the thread that makes it, which must be the
// only thread at that time so every later thread inherits the mask. That thread is the
// game thread, which alone takes the kicks.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // How many close requests came so far: the first ends the session at the game's next
  // poll point, a second one insists, for a game that cannot reach it.
  int requests() const { return requests_.load(); }
  // requests(), for the game thread's own look: the watcher kicks it until it has looked
  // once after the latest request.
  int see_requests();
  // The signal of the first close request, 0 before it came.
  int first_request_signal() const { return first_request_signal_.load(); }
  // True once a hang-up came: the terminal is gone, nobody can answer any more.
  bool hung_up() const { return hung_up_.load(); }
  // True once after each change of the terminal's size.
  bool take_resize() { return resized_.exchange(false); }
  // True while a change of the terminal's size waits for take_resize.
  bool resize_waiting() const { return resized_.load(); }
  // True once after each press of the stop key (presses before a look count as one).
  bool take_stop_key() { return stop_key_.exchange(false); }
  // Stops the whole program with `signal_number` (the stop key's SIGTSTP, or SIGTTOU for a
  // program whose terminal is in the shell's hands), from the game thread, and returns once
  // it is continued (SIGCONT): a job-control shell watching the program's process group
  // sees it stop and continues it. In a group that no such shell watches (an orphaned
  // group) the system discards the stop, as it does for the key itself, and this returns at
  // once: nobody could continue the program there. True when a continue came; every close
  // request sent before it (a shell's `kill` sends its signal first) counts by then.
  bool stop_program(int signal_number = SIGTSTP);
  // Readable after every signal that arrived but a continue, until drain_wake; -1 when signals could not
  // be watched (then requests() stays 0 and the default actions apply).
  int wake_fd() const { return wake_fd_; }
  void drain_wake();

  // From now on a request that must end the program (a second close request, or a
  // hang-up) ends it from the watcher thread, through forced_exit with the first request's
  // status, unless the program ended itself within `grace`: whatever the game waits for
  // then (an error output nobody reads, a paused terminal, a long reading), it ends. Only
  // the program itself asks for this; tests of the game thread's own halt do not.
  void exit_when_stuck(std::chrono::milliseconds grace);

 private:
  void watch();
  // Takes the next signal from the descriptor and counts it, on the watcher thread; gives
  // its number, 0 when none could be read.
  int take_signal();
  // Returns once the watcher has taken every watched signal that is pending now, or after
  // a bound, should one be pending for the calling thread alone.
  void settle();

  sigset_t watched_{};
  sigset_t old_mask_{};
  struct sigaction old_pipe_ {};
  struct sigaction old_file_size_ {};
  struct sigaction old_stop_key_ {};
  bool stop_key_watched_ = false;
  int signal_fd_ = -1;
  int wake_fd_ = -1;
  int quit_fd_ = -1;
  std::atomic<int> requests_{0};
  // What the game thread saw of requests_ at its last look.
  std::atomic<int> requests_seen_{0};
  std::atomic<int> first_request_signal_{0};
  std::atomic<bool> hung_up_{false};
  std::atomic<bool> resized_{false};
  std::atomic<bool> stop_key_{false};
  std::atomic<int> continues_{0};
  // Held by the watcher from taking a signal until it counted it, so that a look under it
  // finds each signal either pending or counted; `taken_` tells that the watcher took one.
  std::mutex taking_;
  std::condition_variable taken_;
  // The grace of exit_when_stuck, negative while the watcher never ends the program
  // itself.
  std::atomic<std::chrono::milliseconds> grace_{std::chrono::milliseconds{-1}};
  // The watcher's own: set once a request came that must end the program, by when it must
  // have ended itself.
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::thread watcher_;
};

}  // namespace zantrix
