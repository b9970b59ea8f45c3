#include "platform/forced_exit.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace zantrix {
namespace {

std::mutex& append_lock() {
  static std::mutex lock;
  return lock;
}

// Written only while `kept` is false, so the exit reads it whole.
struct TerminalRestore {
  int fd = -1;
  termios modes{};
  char bytes[64] = {};
  std::size_t size = 0;
  std::atomic<bool> kept{false};
};

TerminalRestore& terminal_restore() {
  static TerminalRestore restore;
  return restore;
}

}  // namespace

AppendInProgress::AppendInProgress() { append_lock().lock(); }

AppendInProgress::~AppendInProgress() { append_lock().unlock(); }

void keep_terminal_restore(int fd, const termios& modes, std::string_view bytes) {
  TerminalRestore& restore = terminal_restore();
  restore.kept.store(false);
  restore.fd = fd;
  restore.modes = modes;
  restore.size = std::min(bytes.size(), sizeof restore.bytes - 1);
  std::memcpy(restore.bytes, bytes.data(), restore.size);
  restore.kept.store(true);
}

void forget_terminal_restore() { terminal_restore().kept.store(false); }

void forced_exit(int status) {
  // Never released: the game thread cannot begin another append before the exit.
  append_lock().lock();
  TerminalRestore& restore = terminal_restore();
  if (restore.kept.load()) {
    // Modes are set without waiting for the output to drain.
    tcsetattr(restore.fd, TCSANOW, &restore.modes);
    // A terminal reports room only while it is neither paused nor in another write; a
    // few bytes then go through at once.
    pollfd room{restore.fd, POLLOUT, 0};
    if (restore.size > 0 && ::poll(&room, 1, 0) == 1 && (room.revents & POLLOUT) != 0) {
      const ssize_t written = ::write(restore.fd, restore.bytes, restore.size);
      static_cast<void>(written);
    }
  }
  _exit(status);
}

}  // namespace zantrix
