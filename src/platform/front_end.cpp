#include "platform/front_end.hpp"

#include <unistd.h>

#include <string>

#include "platform/curses_platform.hpp"
#include "platform/fd_io.hpp"
#include "platform/terminal_type.hpp"
#include "platform/transcript_platform.hpp"

namespace zantrix {

std::unique_ptr<Platform> open_front_end(StopSignals& signals) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    // Said once, before the plain form appears where the player expects the screen.
    if (const std::string problem = terminal_type_problem(STDOUT_FILENO); !problem.empty())
      write_all(STDERR_FILENO, problem + "\n");
    else if (auto terminal = CursesPlatform::open(&signals))
      return terminal;
  }
  return std::make_unique<TranscriptPlatform>(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, &signals);
}

}  // namespace zantrix
