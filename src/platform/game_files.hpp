#pragma once

#include <string>
#include <string_view>

#include "platform/file_store.hpp"
#include "platform/problem_reporter.hpp"

namespace zantrix {

// The game's files as the learned data and the logs use them: the store, and the operator
// who hears of their problems. Which of those lines the operator sees, and when, the
// reporter alone decides: each line once per series (ProblemLines). It holds references
// only, so it is passed by value; both must outlive it.
class GameFiles {
 public:
  GameFiles(FileStore& store, ProblemReporter& reporter) : store_(&store), reporter_(&reporter) {}

  FileStore& store() const { return *store_; }
  // Tells the operator of a problem with a file, at every occurrence.
  void report(std::string_view message) const { reporter_->report_problem(message); }

 private:
  FileStore* store_;
  ProblemReporter* reporter_;
};

// The message for a game file whose name a symbolic link holds: the one cause of a failure
// the operator would not guess, as the link's target may be a perfectly good file.
std::string link_problem(const std::string& name);

}  // namespace zantrix
