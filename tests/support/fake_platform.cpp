/*
 * Plays a session from scripted entries: each reading takes the front one through the line editor,
 * an empty queue sets the stop flag, and leaving throws ProgramExit to unwind to the caller.
 */
#include "support/fake_platform.hpp"

namespace zantrix {

std::string FakePlatform::read_entry(EntryPurpose purpose) {
  if (stopped) return {};
  if (entries.empty()) {
    stopped = true;
    return {};
  }
  const std::string keys = std::move(entries.front());
  entries.pop_front();
  return finish_entry(edit_keys(purpose, keys));
}

void FakePlatform::poll() {
  ++polls;
  if (halt) program_halt();
}

void FakePlatform::program_end() {
  show_end_prompt();
  throw ProgramExit{0};
}

void FakePlatform::program_halt() { throw ProgramExit{0}; }

void FakePlatform::reset_for_restart() {
  ++restarts;
  told.new_series();
  random_ = RandomGenerator{};
  screen_clear();
}

}  // namespace zantrix
