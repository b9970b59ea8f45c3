#include "platform/game_thread_kick.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace zantrix {
namespace {

constexpr int kKick = SIGURG;

// Set while a game thread takes kicks; its id is written only while this is false.
std::atomic<bool> game_thread_known{false};
pthread_t game_thread{};
std::atomic<bool> exit_under_way{false};
std::atomic<bool> held{false};
struct sigaction old_kick {};

static_assert(std::atomic<bool>::is_always_lock_free, "the kick's handler reads atomics");

void kicked(int) {
  if (!exit_under_way.load()) return;
  held.store(true);
  // The signals the watcher takes are blocked on this thread, and further kicks while
  // this handler runs. Another that reaches it (SIGALRM, SIGUSR1, SIGCHLD, ...) takes its
  // own course: a default action that ends the program ends it sooner, an ignored one
  // never wakes the pause, and a handler's return only begins the next pause. Nothing
  // lets the thread go but the exit.
  for (;;) pause();
}

}  // namespace

void take_kicks_on_this_thread() {
  game_thread_known.store(false);
  game_thread = pthread_self();
  struct sigaction kick {};
  kick.sa_handler = kicked;
  // A write or read that the kick woke begins again at once; only waits the system never
  // restarts (poll, nanosleep) return early, and every one of those is looped or may end
  // early.
  kick.sa_flags = SA_RESTART;
  sigemptyset(&kick.sa_mask);
  sigaction(kKick, &kick, &old_kick);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, kKick);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  game_thread_known.store(true);
}

void stop_kicking() {
  if (!game_thread_known.exchange(false)) return;
  sigaction(kKick, &old_kick, nullptr);
}

void kick_game_thread() {
  if (game_thread_known.load()) pthread_kill(game_thread, kKick);
}

bool hold_game_thread(std::chrono::milliseconds bound) {
  if (!game_thread_known.load() || pthread_equal(game_thread, pthread_self())) return false;
  exit_under_way.store(true);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // Kicked again and again: a kick that came while the thread had the signal blocked for a
  // moment (inside the handler of an earlier one) would otherwise be the last.
  while (!held.load()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pthread_kill(game_thread, kKick);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace zantrix
