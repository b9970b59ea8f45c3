#include "platform/forced_exit.hpp"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/fd_io.hpp"
#include "platform/game_thread_kick.hpp"

namespace zantrix {
namespace {

std::mutex& append_lock() {
  static std::mutex lock;
  return lock;
}

// How long an exit waits for the game thread to leave the call it is in (a write to a
// terminal that takes nothing, at worst) before it goes on without.
constexpr std::chrono::milliseconds kGameThreadHoldBound{150};

// Read and written under `lock` only: an exit reads it whole, and the game thread, which
// writes it, is never held while it holds the lock.
struct TerminalRestore {
  std::mutex lock;
  int fd = -1;
  // The same terminal opened anew, without waiting: a write there never blocks, whether
  // the terminal is paused, full, or in the game thread's write (-1 when it cannot be
  // opened; then the closing bytes are left out).
  int closing_fd = -1;
  termios modes{};
  char bytes[64] = {};
  std::size_t size = 0;
  bool kept = false;
};

TerminalRestore& terminal_restore() {
  static TerminalRestore restore;
  return restore;
}

void close_closing_fd(TerminalRestore& restore) {
  if (restore.closing_fd >= 0) ::close(restore.closing_fd);
  restore.closing_fd = -1;
}

}  // namespace

AppendInProgress::AppendInProgress() { append_lock().lock(); }

AppendInProgress::~AppendInProgress() { append_lock().unlock(); }

void keep_terminal_restore(int fd, const termios& modes, std::string_view bytes) {
  TerminalRestore& restore = terminal_restore();
  const std::lock_guard<std::mutex> held(restore.lock);
  if (restore.fd != fd || restore.closing_fd < 0) {
    close_closing_fd(restore);
    restore.closing_fd = own_nonblocking_descriptor(fd);
  }
  restore.fd = fd;
  restore.modes = modes;
  restore.size = std::min(bytes.size(), sizeof restore.bytes - 1);
  std::memcpy(restore.bytes, bytes.data(), restore.size);
  restore.kept = true;
}

void forget_terminal_restore() {
  TerminalRestore& restore = terminal_restore();
  const std::lock_guard<std::mutex> held(restore.lock);
  close_closing_fd(restore);
  restore.kept = false;
}

void forced_exit(int status) {
  // Never released: the game thread cannot begin another append before the exit.
  append_lock().lock();
  // Never released either: the game thread cannot change what is kept after this.
  TerminalRestore& restore = terminal_restore();
  restore.lock.lock();
  // A game thread waiting in a write to the terminal holds the terminal's write lock, so
  // the closing bytes could never go through beside it.
  hold_game_thread(kGameThreadHoldBound);
  // In the background the terminal is the shell's: its modes are the shell's own, and a
  // change would stop the program there.
  if (restore.kept && !foreground_elsewhere(restore.fd)) {
    // Modes are set without waiting for the output to drain.
    tcsetattr(restore.fd, TCSANOW, &restore.modes);
    // What the game wrote and the terminal did not take yet is of no use once the game
    // ends, and leaves room for the closing bytes.
    tcflush(restore.fd, TCOFLUSH);
    if (restore.size > 0 && restore.closing_fd >= 0) {
      const ssize_t written = ::write(restore.closing_fd, restore.bytes, restore.size);
      static_cast<void>(written);
    }
  }
  _exit(status);
}

}  // namespace zantrix
