#pragma once

#include <string_view>

namespace zantrix {

// Where the operator hears of a failure (a file that could not be written) outside the
// 80 by 30 screen, so neither the screen layout nor any file changes. The platform is one;
// a test can hand in its own.
class ProblemReporter {
 public:
  virtual ~ProblemReporter() = default;

  virtual void report_problem(std::string_view message) = 0;
};

}  // namespace zantrix
