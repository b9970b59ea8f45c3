/*
 * Checks TERM against the terminal descriptions before the screen is used, returning the first
 * obstacle as a message.
 */
#include "platform/terminal_type.hpp"

#include <cstdlib>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace zantrix {

std::string terminal_type_problem(int fd) {
  const char* type = std::getenv("TERM");
  if (!type || !*type) return "zantrix: no terminal type (TERM is not set): the plain form instead of the screen";
  const std::string named = std::string("zantrix: terminal type \"") + type + "\" ";
  // Given a place for the error, setupterm returns on failure instead of ending the program.
  int error = 0;
  // Looks the description up without writing to the terminal or changing its modes.
  if (setupterm(type, fd, &error) != OK) return named + "is unknown: the plain form instead of the screen";
  const char* move = tigetstr("cup");
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
  const bool moves = move && move != reinterpret_cast<const char*>(-1);
  // Frees the description that move may point into, so moves is settled before.
  del_curterm(cur_term);
  if (!moves) return named + "cannot move the cursor: the plain form instead of the screen";
  return {};
}

}  // namespace zantrix
