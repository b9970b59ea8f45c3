#include "platform/front_end.hpp"

#include <unistd.h>

#include "platform/curses_platform.hpp"
#include "platform/transcript_platform.hpp"

namespace zantrix {

std::unique_ptr<Platform> open_front_end(StopSignals& signals) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = CursesPlatform::open(&signals)) return terminal;
  }
  return std::make_unique<TranscriptPlatform>(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, &signals);
}

}  // namespace zantrix
