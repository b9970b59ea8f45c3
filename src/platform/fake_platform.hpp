#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/memory_file_store.hpp"
#include "platform/platform.hpp"
#include "platform/screen_grid.hpp"

namespace zantrix {

// The in-memory platform for tests: a screen grid, scripted keyboard entries, a clock that
// only moves when a test moves it, and in-memory files. When the script runs out the
// window counts as closed.
class FakePlatform : public Platform {
 public:
  void window_hide() override {}
  void window_show() override {}
  void window_center() override {}
  void screen_set_mode() override {}
  void delay_seconds(double) override {}
  void screen_clear() override;
  void screen_print(std::string_view text, bool end_line) override;
  void screen_fit_line(std::size_t length) override;
  void screen_tab_to(int column) override;
  std::string keyboard_input_line(InputTarget target) override;
  bool stop_requested() override { return stopped; }
  double timer_seconds() override { return clock; }
  FileStore& files() override { return file_store; }
  void report_problem(std::string_view message) override { problems.emplace_back(message); }
  [[noreturn]] void program_end() override;
  [[noreturn]] void program_halt() override;
  void program_restart_reset() override;

  // Entries returned by keyboard_input_line, one per call, as if typed and ended by Enter.
  std::deque<std::string> entries;
  double clock = 43200.0;
  bool stopped = false;
  ScreenGrid screen;
  MemoryFileStore file_store;
  // Everything printed since construction, with "\n" for every line end and "\f" for every
  // clear, so tests can check the order of screens.
  std::string transcript;
  int restarts = 0;
  std::vector<std::string> problems;
};

}  // namespace zantrix
