/*
 * Prints to the screen grid and the transcript side by side, and echoes each scripted entry
 * through the same path. Both ways of ending throw ProgramExit{0}, so control returns to the
 * catching test.
 */
#include "platform/fake_platform.hpp"

namespace zantrix {

void FakePlatform::screen_clear() {
  screen.clear();
  transcript += '\f';
}

void FakePlatform::screen_print(std::string_view text, bool end_line) {
  screen.print(text);
  transcript += text;
  if (end_line) {
    screen.end_line();
    transcript += '\n';
  }
}

void FakePlatform::screen_fit_line(std::size_t length) {
  if (screen.fit_line(length)) transcript += '\n';
}

void FakePlatform::screen_tab_to(int column) {
  // The row before the tab shows whether it moved to another line, which the transcript records
  // ahead of the blanks.
  const int row = screen.row();
  const std::string blanks = screen.tab_to(column);
  if (screen.row() != row) transcript += '\n';
  transcript += blanks;
}

std::string FakePlatform::keyboard_input_line(InputTarget) {
  if (entries.empty()) {
    stopped = true;
    return {};
  }
  std::string entry = std::move(entries.front());
  entries.pop_front();
  screen_print(entry, true);
  return entry;
}

void FakePlatform::program_end() {
  while (screen.row() < kScreenRows) screen_print("", true);
  screen_print("Press any key to continue", false);
  throw ProgramExit{0};
}

void FakePlatform::program_halt() { throw ProgramExit{0}; }

// The transcript and the entries still queued survive a restart.
void FakePlatform::program_restart_reset() {
  ++restarts;
  random_ = RandomGenerator{};
  screen_clear();
}

}  // namespace zantrix
