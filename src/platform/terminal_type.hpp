#pragma once

#include <string>

namespace zantrix {

// Why the terminal on `fd` cannot carry the game's screen, as a line for the error output
// that names its type: a type the terminal descriptions do not know, or one that cannot
// move the cursor (a "dumb" terminal, which the screen library would accept all the same).
// Empty when the screen can be drawn on it.
std::string terminal_type_problem(int fd);

}  // namespace zantrix
