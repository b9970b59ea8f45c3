#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace zantrix {

// What the operator is told of the game's problems: each line once per series, when it
// first comes up, however often the game reports it (a file that cannot be written is
// reported at every write). Both real front ends and the test platform tell through it,
// so the tests see what a player sees.
class ProblemLines {
 public:
  // True the first time `line` comes up in the series, which it notes as told.
  bool first_time(std::string_view line) { return told_.emplace(line).second; }
  // A new series: every line is told anew.
  void new_series() { told_.clear(); }

 private:
  std::set<std::string, std::less<>> told_;
};

}  // namespace zantrix
