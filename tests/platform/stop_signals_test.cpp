#include "platform/stop_signals.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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

// The watcher takes the close signals and resizes from its descriptor. Any other signal,
// such as the stop key that ncurses handles, must find the game thread, where the handler
// cannot run beside the game's own calls into ncurses.
TEST(StopSignals, OnlyTheGameThreadTakesTheSignalsNobodyWatches) {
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
  for (const int number : {SIGTSTP, SIGCONT, SIGALRM, SIGUSR1, SIGCHLD}) {
    EXPECT_TRUE(blocks(watcher, number)) << number;
    EXPECT_FALSE(sigismember(&game, number)) << number;
  }
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) {
    EXPECT_TRUE(blocks(watcher, number)) << number;
    EXPECT_TRUE(sigismember(&game, number)) << number;
  }
}

}  // namespace
}  // namespace zantrix
