#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace zantrix {

// The game files whose problem the operator has been told of in this series: a file that
// cannot be used is reported once, not at every use. It is part of the game state, so the
// fresh state of every series forgets them all while the per-game reset keeps them.
class FileProblemReports {
 public:
  // Tells the operator `message` unless a problem with the file `name` was told already.
  void report(Platform& platform, const std::string& name, std::string_view message);
  // The file took a write again: a later failure of it is reported anew.
  void forget(const std::string& name);

  friend bool operator==(const FileProblemReports&, const FileProblemReports&) = default;

 private:
  std::vector<std::string> reported_;
};

// The message for a game file whose name a symbolic link holds: the one cause of a failure
// the operator would not guess, as the link's target may be a perfectly good file.
std::string link_problem(const std::string& name);

}  // namespace zantrix
