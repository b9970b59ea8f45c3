/*
 * Only builds the text from the name; reporting it is left to the caller.
 */
#include "platform/game_files.hpp"

namespace zantrix {

std::string link_problem(const std::string& name) {
  return name + " is a symbolic link, which the game never follows; the game goes on without it.";
}

}  // namespace zantrix
