#include "platform/fd_io.hpp"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zantrix {

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that takes nothing will never take more.
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

namespace {

// What one wait of poll() for `events` on fd, or for a byte on wake_fd when there is one,
// came back with; a signal's interruption is waited out.
struct Polled {
  bool failed = false;
  short events = 0;  // on fd
  bool woken = false;
};

Polled poll_with_wake(int fd, short events, int wake_fd) {
  pollfd fds[2] = {{fd, events, 0}, {wake_fd, POLLIN, 0}};
  const nfds_t count = wake_fd < 0 ? 1 : 2;
  for (;;) {
    const int n = ::poll(fds, count, -1);
    if (n < 0 && errno == EINTR) continue;
    return {n < 0, fds[0].revents, count == 2 && fds[1].revents != 0};
  }
}

}  // namespace

OutputWait wait_for_room(int fd, int wake_fd) {
  for (;;) {
    const Polled polled = poll_with_wake(fd, POLLOUT, wake_fd);
    if (polled.failed || polled.events) return OutputWait::ready;
    if (polled.woken) return OutputWait::woken;
  }
}

int own_nonblocking_descriptor(int fd) {
  char name[PATH_MAX];
  if (ttyname_r(fd, name, sizeof name) != 0) return -1;
  return ::open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void write_without_waiting(int fd, std::string_view bytes) {
  const bool terminal = isatty(fd) == 1;
  // A terminal whose output is paused reports room all the same, and a write there waits.
  const int own = terminal ? own_nonblocking_descriptor(fd) : -1;
  if (terminal && own < 0) return;
  const int target = terminal ? own : fd;
  while (!bytes.empty()) {
    // A pipe with room takes a piece of this size whole, without waiting.
    pollfd room{target, POLLOUT, 0};
    if (!terminal && (::poll(&room, 1, 0) != 1 || (room.revents & POLLOUT) == 0)) break;
    const ssize_t n = ::write(target, bytes.data(), std::min(bytes.size(), std::size_t{PIPE_BUF}));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (own >= 0) ::close(own);
}

bool hung_up(int fd) {
  pollfd check{fd, 0, 0};
  while (::poll(&check, 1, 0) < 0)
    if (errno != EINTR) return false;
  return (check.revents & (POLLHUP | POLLERR)) != 0;
}

bool foreground_elsewhere(int fd) {
  // Anything but a terminal, or a terminal of another session, answers -1.
  const pid_t foreground = tcgetpgrp(fd);
  return foreground > 0 && foreground != getpgrp();
}

InputWait wait_for_input(int fd, int wake_fd) {
  for (;;) {
    const Polled polled = poll_with_wake(fd, POLLIN, wake_fd);
    if (polled.failed) return InputWait::closed;
    if (polled.events & POLLIN) return InputWait::readable;
    if (polled.events & (POLLHUP | POLLERR | POLLNVAL)) return InputWait::closed;
    if (polled.woken) return InputWait::woken;
  }
}

}  // namespace zantrix
