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

OutputWait wait_for_room(int fd, int wake_fd) {
  pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
  const nfds_t count = wake_fd < 0 ? 1 : 2;
  for (;;) {
    const int n = ::poll(fds, count, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || fds[0].revents) return OutputWait::ready;
    if (count == 2 && fds[1].revents) return OutputWait::woken;
  }
}

bool hung_up(int fd) {
  pollfd check{fd, 0, 0};
  while (::poll(&check, 1, 0) < 0)
    if (errno != EINTR) return false;
  return (check.revents & (POLLHUP | POLLERR)) != 0;
}

InputWait wait_for_input(int fd, int wake_fd) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  const nfds_t count = wake_fd < 0 ? 1 : 2;
  for (;;) {
    const int n = ::poll(fds, count, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return InputWait::closed;
    if (fds[0].revents & POLLIN) return InputWait::readable;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return InputWait::closed;
    if (count == 2 && fds[1].revents) return InputWait::woken;
  }
}

}  // namespace zantrix
