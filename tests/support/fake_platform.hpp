#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/grid_platform.hpp"
#include "platform/problem_lines.hpp"
#include "support/memory_file_store.hpp"

namespace zantrix {

// The in-memory platform for tests: a screen grid, scripted keyboard entries, a clock that
// only moves when a test moves it, and in-memory files. When the script runs out the
// session is over.
class FakePlatform : public GridPlatform {
 public:
  void delay_seconds(double) override {}
  std::string read_entry(EntryPurpose purpose) override;
  bool stop_requested() override { return stopped; }
  bool halt_requested() override { return halt; }
  // Counts the poll points, then halts on a halt request.
  void poll() override;
  double timer_seconds() override { return clock; }
  FileStore& files() override { return file_store; }
  void report_problem(std::string_view message) override {
    if (told.first_time(message)) problems.emplace_back(message);
  }
  [[noreturn]] void program_end() override;
  [[noreturn]] void program_halt() override;
  void reset_for_restart() override;

  // The keys typed for each call of read_entry, one entry per call, each ended by
  // Enter. They go through the line editor, so keys the entry's purpose refuses are dropped and
  // "\b" is a Backspace. The entry is echoed on the screen as typed.
  std::deque<std::string> entries;
  double clock = 43200.0;
  bool stopped = false;
  // What halt_requested reports (a second interrupt).
  bool halt = false;
  // How many poll points the game passed.
  std::int64_t polls = 0;
  MemoryFileStore file_store;
  // Everything printed since construction, with "\n" for every line end and automatic
  // wrap and "\f" for every clear, so tests can check the order of screens.
  std::string transcript;
  int restarts = 0;
  // The problem lines as a player sees them: each once per series, as the real front ends
  // tell them (without their count lines at a series' end).
  std::vector<std::string> problems;
  // The grid as the screen shows it now, for tests to read rows and the cursor.
  using GridPlatform::screen;

 protected:
  void transcript_out(std::string_view bytes) override { transcript += bytes; }

 private:
  ProblemLines told;
};

}  // namespace zantrix
