#include "platform/system_random.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace zantrix {
namespace {

// Fills what it can of `bytes` by `draw`, which returns the count it filled or -1 with
// errno set; returns the count filled before a lasting failure.
template <class Draw>
std::size_t fill_by(std::span<std::byte> bytes, Draw draw) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = draw(bytes.data() + filled, bytes.size() - filled);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return filled;
}

std::size_t fill_from_urandom(std::span<std::byte> bytes) {
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const std::size_t filled = fill_by(bytes, [fd](std::byte* to, std::size_t size) { return ::read(fd, to, size); });
  ::close(fd);
  return filled;
}

// The last resort: the clocks, the process id and an address of the stack, spread by a
// bit mixer (splitmix64) so that every byte depends on all of them.
void fill_from_clocks(std::span<std::byte> bytes) {
  int on_stack = 0;
  std::uint64_t state =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) * 0x9e3779b97f4a7c15ULL ^
      static_cast<std::uint64_t>(::getpid()) << 40 ^ reinterpret_cast<std::uintptr_t>(&on_stack);
  for (std::size_t at = 0; at < bytes.size(); at += sizeof state) {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    std::memcpy(bytes.data() + at, &z, std::min(sizeof z, bytes.size() - at));
  }
}

}  // namespace

void fill_from_system_random(std::span<std::byte> bytes) {
  // Without waiting: early at boot the kernel's pool may not be ready, and the program
  // must not hang for it; /dev/urandom gives bytes then.
  std::size_t filled =
      fill_by(bytes, [](std::byte* to, std::size_t size) { return ::getrandom(to, size, GRND_NONBLOCK); });
  if (filled < bytes.size()) filled += fill_from_urandom(bytes.subspan(filled));
  if (filled < bytes.size()) fill_from_clocks(bytes.subspan(filled));
}

}  // namespace zantrix
