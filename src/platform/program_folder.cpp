/*
 * Asks Linux for the running executable's path through the /proc/self/exe link, then changes into
 * its folder part.
 */
#include "platform/program_folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zantrix {

std::string enter_program_folder() {
  std::vector<char> path(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return std::string("cannot find the program's folder: ") + std::strerror(errno);
    // readlink cuts a long path silently, so a result that fills the buffer may be incomplete and
    // is read again into double the space.
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      break;
    }
    path.resize(path.size() * 2);
  }
  std::string folder(path.begin(), path.end());
  const auto slash = folder.rfind('/');
  // For "/game" the slash is at 0, and the empty prefix would make chdir fail.
  folder = slash == 0 ? "/" : folder.substr(0, slash);
  if (chdir(folder.c_str()) != 0) return "cannot enter the program's folder " + folder + ": " + std::strerror(errno);
  return {};
}

}  // namespace zantrix
