#include "platform/fd_io.hpp"

#include <poll.h>
#include <unistd.h>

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
