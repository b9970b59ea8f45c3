#pragma once

#include <memory>

#include "platform/platform.hpp"

namespace zantrix {

class StopSignals;

// The front end for this run, chosen from the standard streams: ncurses when stdin and
// stdout are both terminals of a type that can carry the screen, otherwise the plain
// transcript on stdin, stdout and stderr. A terminal of an unknown type, or of one that
// cannot move the cursor, gets the transcript with one line on the error output saying so.
std::unique_ptr<Platform> open_front_end(StopSignals& signals);

}  // namespace zantrix
