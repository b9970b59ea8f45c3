#include "platform/game_files.hpp"

#include <algorithm>

namespace zantrix {

bool FileProblemReports::first_report(const std::string& name) {
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return false;
  reported_.push_back(name);
  return true;
}

std::string link_problem(const std::string& name) {
  return name + " is a symbolic link, which the game never follows; the game goes on without it.";
}

}  // namespace zantrix
