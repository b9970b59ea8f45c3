#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.hpp"
#include "platform/problem_reporter.hpp"

namespace zantrix {

// The game files whose problem the operator has been told of in this series: a file that
// cannot be used is reported once, not at every use. It is part of the game state, so the
// fresh state of every series forgets them all while the per-game reset keeps them. Which
// lines the operator then sees, and when, the reporter decides (ProblemLines).
class FileProblemReports {
 public:
  // True the first time a problem with the file `name` comes up, which it notes as told.
  bool first_report(const std::string& name);

  friend bool operator==(const FileProblemReports&, const FileProblemReports&) = default;

 private:
  std::vector<std::string> reported_;
};

// The game's files as the learned data and the logs use them: the store, and the operator
// who hears of their problems, most of them once per series. It holds references only, so
// it is passed by value; all three must outlive it.
class GameFiles {
 public:
  GameFiles(FileStore& store, ProblemReporter& reporter, FileProblemReports& reports)
      : store_(&store), reporter_(&reporter), reports_(&reports) {}

  FileStore& store() const { return *store_; }
  // Tells the operator `message` unless a problem with the file `name` was told already
  // in this series.
  void report_once(const std::string& name, std::string_view message) const {
    if (reports_->first_report(name)) reporter_->report_problem(message);
  }
  // Tells the operator `message`, whatever was told before.
  void report(std::string_view message) const { reporter_->report_problem(message); }

 private:
  FileStore* store_;
  ProblemReporter* reporter_;
  FileProblemReports* reports_;
};

// The message for a game file whose name a symbolic link holds: the one cause of a failure
// the operator would not guess, as the link's target may be a perfectly good file.
std::string link_problem(const std::string& name);

}  // namespace zantrix
