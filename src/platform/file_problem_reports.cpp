/*
 * Passes on the first problem of a file and drops later ones, even with another message, until
 * forget takes the name off the list.
 */
#include "platform/file_problem_reports.hpp"

#include <algorithm>

namespace zantrix {

void FileProblemReports::report(Platform& platform, const std::string& name, std::string_view message) {
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
  reported_.push_back(name);
  platform.report_problem(message);
}

// A name never reported leaves the list unchanged.
void FileProblemReports::forget(const std::string& name) { std::erase(reported_, name); }

std::string link_problem(const std::string& name) {
  return name + " is a symbolic link, which the game never follows; the game goes on without it.";
}

}  // namespace zantrix
