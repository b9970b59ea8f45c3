#pragma once

#include <signal.h>

#include <vector>

namespace zantrix::testing_support {

// Signals sent one after another to a program held in a wait that nobody ends (a screen or
// an error output that takes nothing more), and the status it must end with: a second
// close request, of either kind, or a hang-up ends the wait, with the first signal's status.
struct StopSignals {
  std::vector<int> signals;
  int exit_code;
};

inline const std::vector<StopSignals> kStopsOfAHeldProgram{{{SIGINT, SIGINT}, 128 + SIGINT},
                                                           {{SIGTERM, SIGTERM}, 128 + SIGTERM},
                                                           {{SIGINT, SIGQUIT}, 128 + SIGINT},
                                                           {{SIGHUP}, 128 + SIGHUP}};

}  // namespace zantrix::testing_support
