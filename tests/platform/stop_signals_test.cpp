#include "platform/stop_signals.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/forced_exit.hpp"

namespace zantrix {
namespace {

std::set<std::string> thread_ids() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ids.insert(entry.path().filename().string());
  return ids;
}

// The signals the thread blocks, bit n - 1 for signal n, as /proc shows them.
std::uint64_t blocked_signals(const std::string& thread_id) {
  std::ifstream status("/proc/self/task/" + thread_id + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
  ADD_FAILURE() << "no SigBlk line for thread " << thread_id;
  return 0;
}

bool blocks(std::uint64_t mask, int number) { return (mask >> (number - 1) & 1) != 0; }

// The close signals as a program finds them when nobody ignored them: a test run as a
// shell's background job may have inherited some ignored.
void close_signals_default() {
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(number, SIG_DFL);
}

void wait_for_requests(const StopSignals& signals, int count) {
  for (int i = 0; i < 2000 && signals.requests() < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Whether the watcher woke the game thread within a generous deadline. A press also kicks
// this thread, which ends the wait early, as it does the game's own waits.
bool woken(const StopSignals& signals) {
  pollfd wake{signals.wake_fd(), POLLIN, 0};
  for (;;) {
    const int ready = poll(&wake, 1, 20000);
    if (ready >= 0 || errno != EINTR) return ready == 1;
  }
}

// Runs `body` in a child process, so that an exit it forces ends only the child; returns
// how the child ended (its exit code, or 100 plus the signal that killed it), or -1 when it
// did not end within a generous deadline.
int child_exit(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  for (int i = 0; i < 2000; ++i) {
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

// The watcher takes the close signals, the stop key and resizes from its descriptor, so
// they are blocked in every thread: a stop key that reached a thread would take its
// handler's course (the screen library's, which drops presses while it draws). Any other
// signal must find the game thread, where its handler cannot run beside the game's own
// calls into the screen library.
TEST(StopSignals, TheWatchedSignalsAreBlockedEverywhereAndOnlyTheGameThreadTakesOthers) {
  close_signals_default();
  signal(SIGTSTP, SIG_DFL);
  const std::set<std::string> before = thread_ids();
  StopSignals signals;
  ASSERT_GE(signals.wake_fd(), 0) << "no watcher thread";
  std::set<std::string> added;
  for (const std::string& id : thread_ids())
    if (!before.contains(id)) added.insert(id);
  ASSERT_EQ(added.size(), 1u);
  const std::uint64_t watcher = blocked_signals(*added.begin());

  sigset_t game{};
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &game), 0);
  // SIGURG among them: the kick that wakes the game thread (game_thread_kick.hpp).
  for (const int number : {SIGALRM, SIGUSR1, SIGCHLD, SIGURG}) {
    EXPECT_TRUE(blocks(watcher, number)) << number;
    EXPECT_FALSE(sigismember(&game, number)) << number;
  }
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT}) {
    EXPECT_TRUE(blocks(watcher, number)) << number;
    EXPECT_TRUE(sigismember(&game, number)) << number;
  }
  // Neither the default action nor ignored: a screen library started now leaves it alone.
  struct sigaction stop_key {};
  sigaction(SIGTSTP, nullptr, &stop_key);
  EXPECT_NE(stop_key.sa_handler, SIG_DFL);
  EXPECT_NE(stop_key.sa_handler, SIG_IGN);
}

// A press of the stop key is noted for the game thread, which wakes, and stops nothing by
// itself; the stop key's default action is back once the watching ends.
TEST(StopSignals, TheStopKeyIsNotedForTheGameThread) {
  const int ended = child_exit([] {
    signal(SIGTSTP, SIG_DFL);
    {
      StopSignals signals;
      kill(getpid(), SIGTSTP);
      if (!woken(signals)) _exit(2);
      if (!signals.take_stop_key()) _exit(3);
      if (signals.take_stop_key()) _exit(4);
      if (signals.requests() != 0) _exit(5);
    }
    struct sigaction after {};
    sigaction(SIGTSTP, nullptr, &after);
    _exit(after.sa_handler == SIG_DFL ? 0 : 6);
  });
  EXPECT_EQ(ended, 0);
}

// The program stops itself with the stop key's own signal, or for the terminal, which a
// job-control shell sees where its parent is in the same session but another group, and
// goes on once continued. Where no shell could continue it (a session of its own: an
// orphaned group) the system discards that stop, and the program goes on at once. Either
// way the next press goes to the watcher again, not to the stop key's handler.
TEST(StopSignals, TheProgramStopsItselfWhereAShellCanContinueIt) {
  struct Case {
    const char* name;
    bool own_session;
    int stop_signal;
    bool stops;
  };
  const Case cases[]{{"a group of its own under its parent", false, SIGTSTP, true},
                     {"the same, for the terminal", false, SIGTTOU, true},
                     {"a session of its own", true, SIGTSTP, false},
                     {"the same, for the terminal", true, SIGTTOU, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(c.stop_signal == SIGTTOU ? " (SIGTTOU)" : ""));
    const pid_t child = fork();
    if (child == 0) {
      if (c.own_session ? setsid() < 0 : setpgid(0, 0) != 0) _exit(2);
      signal(SIGTSTP, SIG_DFL);
      StopSignals signals;
      // Whether a continue ended the stop: the one who continues it is a shell.
      if (signals.stop_program(c.stop_signal) != c.stops) _exit(5);
      kill(getpid(), SIGTSTP);
      if (!woken(signals)) _exit(3);
      _exit(signals.take_stop_key() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    EXPECT_EQ(WIFSTOPPED(status), c.stops);
    if (WIFSTOPPED(status)) {
      EXPECT_EQ(WSTOPSIG(status), c.stop_signal);
      kill(child, SIGCONT);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A shell's `kill` of a stopped job sends the signal first and the continue after: by the
// time the stop ends, the request counts, though the watcher takes it on a thread of its
// own that the continue wakes at the same moment. Looked at again and again, since a
// fault here is a race that is lost only now and then.
TEST(StopSignals, ARequestSentBeforeTheContinueCountsOnceTheStopEnds) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    SCOPED_TRACE(attempt);
    const pid_t child = fork();
    if (child == 0) {
      if (setpgid(0, 0) != 0) _exit(2);
      close_signals_default();
      StopSignals signals;
      if (!signals.stop_program()) _exit(3);
      _exit(signals.requests() == 1 && signals.first_request_signal() == SIGTERM ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    kill(child, SIGTERM);
    kill(child, SIGCONT);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A press wakes the game thread from whatever it waits in, so that it reaches its next
// poll point: here a pause far longer than any test.
TEST(StopSignals, TheStopKeyWakesTheGameThread) {
  const int ended = child_exit([] {
    signal(SIGTSTP, SIG_DFL);
    StopSignals signals;
    std::thread presser([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      kill(getpid(), SIGTSTP);
    });
    presser.detach();
    const timespec long_pause{3600, 0};
    nanosleep(&long_pause, nullptr);
    _exit(0);
  });
  EXPECT_EQ(ended, 0);
}

// A close signal or stop key that was ignored when the program started (nohup, a
// background job, a shell without job control) stays ignored: neither watched nor blocked,
// so it never counts as a request.
TEST(StopSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  close_signals_default();
  signal(SIGHUP, SIG_IGN);
  signal(SIGTSTP, SIG_IGN);
  {
    StopSignals signals;
    sigset_t game{};
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &game), 0);
    EXPECT_FALSE(sigismember(&game, SIGHUP));
    EXPECT_FALSE(sigismember(&game, SIGTSTP));
    EXPECT_TRUE(sigismember(&game, SIGTERM));
    struct sigaction stop_key {};
    sigaction(SIGTSTP, nullptr, &stop_key);
    EXPECT_EQ(stop_key.sa_handler, SIG_IGN);
    kill(getpid(), SIGHUP);
    kill(getpid(), SIGTSTP);
    kill(getpid(), SIGTERM);
    wait_for_requests(signals, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(signals.requests(), 1);
    EXPECT_EQ(signals.first_request_signal(), SIGTERM);
    EXPECT_FALSE(signals.hung_up());
    EXPECT_FALSE(signals.take_stop_key());
  }
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  close_signals_default();
  signal(SIGTSTP, SIG_DFL);
}

// Once the program asks for it, a request that must end the program (a second one, or a
// hang-up) ends it from the watcher with the first request's status when the program did
// not end itself within the grace; a first request alone never does, nor does a program
// that ends itself in time.
TEST(StopSignals, AnInsistingRequestEndsAProgramThatIsStuck) {
  static constexpr int kNotEnded = 5;
  struct Case {
    const char* name;
    std::vector<int> signals;
    bool ends_itself;
    int exit_code;
  };
  const Case cases[]{
      {"two requests", {SIGTERM, SIGINT}, false, 128 + SIGTERM},
      {"a hang-up", {SIGHUP}, false, 128 + SIGHUP},
      {"one request", {SIGINT}, false, kNotEnded},
      {"ended in time", {SIGINT, SIGINT}, true, 0},
  };
  for (const Case& c : cases) {
    const int ended = child_exit([&c] {
      close_signals_default();
      StopSignals signals;
      signals.exit_when_stuck(std::chrono::milliseconds(c.ends_itself ? 10000 : 50));
      for (const int number : c.signals) {
        const int before = signals.requests();
        kill(getpid(), number);
        wait_for_requests(signals, before + 1);
      }
      if (c.ends_itself) return;  // the watcher stops with the signals
      // Stuck in a wait the game cannot leave, for far longer than the grace.
      std::this_thread::sleep_for(std::chrono::seconds(2));
      _exit(kNotEnded);
    });
    EXPECT_EQ(ended, c.exit_code) << c.name;
  }
}

// A forced exit waits for the append in progress to end, and no later one begins.
TEST(StopSignals, AForcedExitWaitsForTheAppendInProgress) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const int ended = child_exit([&report] {
    close(report[0]);
    std::thread appender([&report] {
      {
        const AppendInProgress in_progress;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (write(report[1], "whole", 5) != 5) _exit(3);
      }
      // By now the exit waits for the lock, and takes it before this append.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const AppendInProgress next;
      if (write(report[1], " later", 6) != 6) _exit(3);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    forced_exit(7);
  });
  close(report[1]);
  char bytes[32] = {};
  const ssize_t n = read(report[0], bytes, sizeof bytes);
  close(report[0]);
  EXPECT_EQ(ended, 7);
  EXPECT_EQ(std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0), "whole");
}

}  // namespace
}  // namespace zantrix
