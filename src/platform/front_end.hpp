#pragma once

#include <memory>

#include "platform/platform.hpp"

namespace zantrix {

class StopSignals;

// The front end for this run, chosen from the standard streams: ncurses when stdin and
// stdout are both terminals (and the terminal type is known), otherwise the plain
// transcript on stdin, stdout and stderr.
std::unique_ptr<Platform> open_front_end(StopSignals& signals);

}  // namespace zantrix
