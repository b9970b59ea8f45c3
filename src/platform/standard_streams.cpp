#include "platform/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zantrix {

void stand_in_for_closed_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, which is fd, since every lower one is open by now.
    const int stand_in = ::open("/dev/null", O_RDONLY);
    if (stand_in >= 0 && stand_in != fd) ::close(stand_in);
  }
}

}  // namespace zantrix
