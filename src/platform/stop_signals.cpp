#include "platform/stop_signals.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/forced_exit.hpp"
#include "platform/game_thread_kick.hpp"
#include "platform/platform.hpp"

namespace zantrix {
namespace {

void signal_wake(int fd) {
  const std::uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void ignore_signal(int number, struct sigaction& old) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(number, &ignore, &old);
}

// A signal ignored when the program started stays ignored, as the one who started it
// asked (nohup, or a shell starting a background job).
bool ignored_at_start(int number) {
  struct sigaction current {};
  return sigaction(number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
}

// Stands as the stop key's handler while it is watched, and never runs, since the signal
// stays blocked in every thread: that the signal has a handler, neither its default action
// nor ignored, is all that counts.
void stop_key_placeholder(int) {}

// How often a press of the stop key that the game thread has not taken yet, or a close
// request it has not seen, kicks it again. The terminal sends the signal of the stop key,
// Ctrl-C or Ctrl-\ before it throws away the output it holds, so a write woken by the first
// kick may find no room yet and wait again.
constexpr std::chrono::milliseconds kKickAgainAfter{75};

// How long the game thread waits at most for the watcher to take the signals pending at a
// look, which it does within microseconds when it can.
constexpr std::chrono::milliseconds kSettleBound{1000};

// A poll of the watcher's own two descriptors fails only for want of kernel memory (EINTR
// cannot come: every signal is blocked here). Meanwhile the signals stay pending on the
// signal descriptor, so a pause and a new look lose none.
constexpr std::chrono::milliseconds kPollFailurePause{10};

// The longest wait of one poll while a deadline is ahead, well within the int of
// milliseconds that poll takes.
constexpr std::chrono::milliseconds kLongestPoll{60000};

}  // namespace

StopSignals::StopSignals() {
  ignore_signal(SIGPIPE, old_pipe_);
  ignore_signal(SIGXFSZ, old_file_size_);

  sigemptyset(&watched_);
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    if (!ignored_at_start(number)) sigaddset(&watched_, number);
  sigaddset(&watched_, SIGWINCH);
  // Its continuing action comes all the same when it is blocked.
  sigaddset(&watched_, SIGCONT);
  stop_key_watched_ = !ignored_at_start(SIGTSTP);
  if (stop_key_watched_) sigaddset(&watched_, SIGTSTP);
  // Blocked first, so none of them can take its default action while the watching starts.
  pthread_sigmask(SIG_BLOCK, &watched_, &old_mask_);
  signal_fd_ = signalfd(-1, &watched_, SFD_CLOEXEC);
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  quit_fd_ = eventfd(0, EFD_CLOEXEC);
  if (signal_fd_ >= 0 && wake_fd_ >= 0 && quit_fd_ >= 0) {
    if (stop_key_watched_) {
      struct sigaction own {};
      own.sa_handler = stop_key_placeholder;
      sigemptyset(&own.sa_mask);
      sigaction(SIGTSTP, &own, &old_stop_key_);
    }
    // The watcher wakes this thread, the game's, from a wait the stop key must not be held
    // up by (see watch).
    take_kicks_on_this_thread();
    // The watcher starts with every signal blocked, so a signal nobody watches runs its
    // handler on this thread only, never beside the game's own calls.
    sigset_t all{};
    sigfillset(&all);
    sigset_t mine{};
    pthread_sigmask(SIG_SETMASK, &all, &mine);
    try {
      watcher_ = std::thread([this] { watch(); });
    } catch (const std::system_error&) {
      // No thread to watch: the signals keep their default actions.
    }
    pthread_sigmask(SIG_SETMASK, &mine, nullptr);
    if (watcher_.joinable()) return;
    stop_kicking();
    if (stop_key_watched_) sigaction(SIGTSTP, &old_stop_key_, nullptr);
  }
  stop_key_watched_ = false;
  pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  for (int* fd : {&signal_fd_, &wake_fd_, &quit_fd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

StopSignals::~StopSignals() {
  if (watcher_.joinable()) {
    signal_wake(quit_fd_);
    watcher_.join();
    // Signals that came after the watcher stopped are taken here, so unblocking them
    // below cannot end the program with their default action.
    timespec none{};
    while (sigtimedwait(&watched_, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    if (stop_key_watched_) sigaction(SIGTSTP, &old_stop_key_, nullptr);
    stop_kicking();
  }
  for (const int fd : {signal_fd_, wake_fd_, quit_fd_})
    if (fd >= 0) ::close(fd);
  sigaction(SIGPIPE, &old_pipe_, nullptr);
  sigaction(SIGXFSZ, &old_file_size_, nullptr);
}

int StopSignals::see_requests() {
  const int requests = requests_.load();
  requests_seen_.store(requests);
  return requests;
}

void StopSignals::drain_wake() {
  std::uint64_t count = 0;
  while (::read(wake_fd_, &count, sizeof count) > 0) {
  }
}

bool StopSignals::stop_program(int signal_number) {
  const int continues_before = continues_.load();
  // The signal with its default action, taken on this thread alone: it is raised while
  // blocked and taken when unblocked, so the stop comes before the unblock returns, and the
  // watcher, which keeps it blocked, never sees it. In an orphaned group the system
  // discards it there, by the same rule it applies to the stop key itself.
  sigset_t stop{};
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  sigset_t mask_before{};
  pthread_sigmask(SIG_BLOCK, &stop, &mask_before);
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction own {};
  sigaction(signal_number, &default_action, &own);
  raise(signal_number);
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  // Blocked again before the handler is back, when it was: the next press must go to the
  // watcher, not to a handler that does nothing.
  pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
  sigaction(signal_number, &own, nullptr);
  // The continue that ended the stop is pending by now, and every request sent before it.
  settle();
  return continues_.load() != continues_before;
}

void StopSignals::settle() {
  if (!watcher_.joinable()) return;
  // One sent to this thread alone, not to the program, never reaches the watcher: the look
  // ends at the bound all the same.
  const auto bound = std::chrono::steady_clock::now() + kSettleBound;
  std::unique_lock<std::mutex> lock(taking_);
  for (;;) {
    sigset_t pending{};
    sigpending(&pending);
    sigset_t waiting{};
    sigandset(&waiting, &pending, &watched_);
    if (sigisemptyset(&waiting) || std::chrono::steady_clock::now() >= bound) return;
    // Looked at again now and then, should a notice come before this waits.
    taken_.wait_for(lock, kKickAgainAfter);
  }
}

void StopSignals::exit_when_stuck(std::chrono::milliseconds grace) {
  grace_.store(std::max(grace, std::chrono::milliseconds{0}));
}

void StopSignals::watch() {
  using Clock = std::chrono::steady_clock;
  pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {quit_fd_, POLLIN, 0}};
  for (;;) {
    // How long the poll may wait; without one it waits for a signal or the end.
    std::optional<std::chrono::milliseconds> wait;
    if (deadline_) {
      const Clock::time_point now = Clock::now();
      if (now >= *deadline_) forced_exit(exit_status_for_signal(first_request_signal_.load()));
      wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - now), kLongestPoll);
    }
    // A press not taken yet, or a request not seen: the game thread may be held in a write
    // to a terminal that reads slowly, which the terminal does not wake when it throws its
    // output away.
    if (stop_key_.load() || requests_seen_.load() < requests_.load()) {
      kick_game_thread();
      wait = std::min(wait.value_or(kKickAgainAfter), kKickAgainAfter);
    }
    const int ready = ::poll(fds, 2, wait ? static_cast<int>(wait->count()) : -1);
    if (ready < 0) {
      if (errno != EINTR) std::this_thread::sleep_for(kPollFailurePause);
      continue;
    }
    if (fds[1].revents) return;
    if (ready == 0) continue;  // the deadline passed, or a kick is due
    int number = 0;
    {
      const std::lock_guard<std::mutex> taking(taking_);
      number = take_signal();
    }
    taken_.notify_all();
    // A continue is for the game thread that stopped the program, which looks for it there.
    if (number != 0 && number != SIGCONT) signal_wake(wake_fd_);
  }
}

int StopSignals::take_signal() {
  signalfd_siginfo info{};
  if (::read(signal_fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return 0;
  const int number = static_cast<int>(info.ssi_signo);
  if (number == SIGCONT) {
    continues_.fetch_add(1);
  } else if (number == SIGWINCH) {
    resized_.store(true);
  } else if (number == SIGTSTP) {
    stop_key_.store(true);
  } else {
    // Before the count, so whoever sees a request also sees which signal made it.
    int none = 0;
    first_request_signal_.compare_exchange_strong(none, number);
    if (number == SIGHUP) hung_up_.store(true);
    requests_.fetch_add(1);
    const std::chrono::milliseconds grace = grace_.load();
    if (!deadline_ && grace >= std::chrono::milliseconds{0} && (hung_up_.load() || requests_.load() > 1))
      deadline_ = std::chrono::steady_clock::now() + grace;
  }
  return number;
}

}  // namespace zantrix
