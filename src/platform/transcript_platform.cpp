#include "platform/transcript_platform.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fd_io.hpp"
#include "platform/stop_signals.hpp"

namespace zantrix {

TranscriptPlatform::TranscriptPlatform(int input_fd, int output_fd, int error_fd, StopSignals* signals,
                                       std::string folder)
    : SystemPlatform(signals, std::move(folder)),
      input_fd_(input_fd),
      output_fd_(output_fd),
      error_fd_(error_fd),
      output_at_terminal_(isatty(output_fd) == 1),
      at_terminal_(output_at_terminal_ && isatty(input_fd) == 1) {
  gathered_.reserve(kGatheredScreen);
}

TranscriptPlatform::~TranscriptPlatform() {
  single_key_.reset();
  end_terminal_line();
  flush_screen();
  close_problem_account();
}

void TranscriptPlatform::transcript_out(std::string_view bytes) {
  if (output_gone_) return;
  gathered_ += bytes;
  if (gathered_.size() >= kGatheredScreen) flush_screen();
}

void TranscriptPlatform::flush_screen() {
  // Looking for a halt below may see a close request, which asks for a flush in turn.
  if (output_gone_ || gathered_.empty() || flushing_) return;
  flushing_ = true;
  std::string_view rest = gathered_;
  int error = 0;
  bool halted = false;
  while (!rest.empty() && error == 0 && !halted) {
    // A reader that stops taking the screen would hold the program in a write for good:
    // the wait for room looks at the close requests too, and an insisting one ends it. A
    // first one lets the screen out whole, for a reader that still reads.
    if (wait_for_room(output_fd_, wake_fd()) == OutputWait::woken) {
      take_wake();
      halted = end_insisted();
      continue;
    }
    const std::string_view piece = rest.substr(0, kRoomAfterWait);
    error = write_all(output_fd_, piece);
    rest.remove_prefix(piece.size());
  }
  gathered_.clear();
  flushing_ = false;
  // After a halt in the middle the rest of the screen can never be written whole.
  if (halted || error != 0) output_gone_ = true;
  if (error != 0) screen_write_failed(error);
}

void TranscriptPlatform::tell_problem(std::string_view message) {
  flush_screen();
  std::string line(message);
  line += '\n';
  write_problem_lines(error_fd_, line);
}

std::optional<char> TranscriptPlatform::next_byte() {
  while (input_position_ == input_filled_) {
    if (stop_requested()) return std::nullopt;
    switch (wait_for_input(input_fd_, wake_fd())) {
      case InputWait::woken:
        take_wake();
        suspend_if_asked();
        continue;
      case InputWait::closed:
        end_session(kExitSessionOver);
        return std::nullopt;
      case InputWait::readable:
        break;
    }
    const ssize_t n = ::read(input_fd_, input_.data(), input_.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      end_session(kExitSessionOver);
      return std::nullopt;
    }
    input_position_ = 0;
    input_filled_ = static_cast<std::size_t>(n);
  }
  return input_[input_position_++];
}

std::optional<Key> TranscriptPlatform::next_key() {
  // Whoever types the key must have seen the question.
  flush_screen();
  for (;;) {
    const std::optional<char> byte = next_byte();
    if (!byte) return std::nullopt;
    const bool line_feed_of_pair = *byte == '\n' && after_carriage_return_;
    after_carriage_return_ = *byte == '\r';
    if (!line_feed_of_pair) return key_from_byte(*byte);
  }
}

void TranscriptPlatform::end_terminal_line() {
  // Through pipes and files the transcript ends where the game stopped; a terminal given
  // back at a stop is the shell's, whose prompt already starts a line of its own.
  if (!output_at_terminal_ || terminal_given_up()) return;
  if (screen.column() != 1 || close_key_echoed()) transcript_out("\n");
}

bool TranscriptPlatform::close_key_echoed() const {
  // Any close request may have been a key, and a line ended once more costs less than a
  // prompt on the game's line.
  if (!at_terminal_ || !signals() || signals()->requests() == 0) return false;
  termios modes{};
  return tcgetattr(input_fd_, &modes) == 0 && (modes.c_lflag & ISIG) != 0 && (modes.c_lflag & ECHO) != 0 &&
         (modes.c_lflag & ECHOCTL) != 0;
}

bool TranscriptPlatform::terminal_echoes_entries() const {
  // Asked at every entry: a terminal whose echo was turned off gets the entry written.
  termios modes{};
  return at_terminal_ && tcgetattr(input_fd_, &modes) == 0 && (modes.c_lflag & ECHO) != 0;
}

void TranscriptPlatform::leave_screen() {
  flush_screen();
  if (single_key_) single_key_->give_back();
}

void TranscriptPlatform::return_to_screen() {
  if (single_key_) single_key_->take_again();
}

bool TranscriptPlatform::terminal_elsewhere() const { return at_terminal_ && foreground_elsewhere(input_fd_); }

void TranscriptPlatform::program_end() {
  show_end_prompt();
  // The prompt is out before the terminal's modes change, so no wait to write it can hold
  // the terminal in them.
  flush_screen();
  if (at_terminal_) single_key_.emplace(input_fd_);
  // A key, not a byte: the line feed of the Enter that answered the last question is no key.
  const bool key_pressed = next_key().has_value();
  single_key_.reset();
  // Without one the program was stopped before its end, and says so.
  if (!key_pressed) program_halt();
  throw ProgramExit{kExitChosenEnd};
}

}  // namespace zantrix
