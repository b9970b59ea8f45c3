#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/single_key_input.hpp"
#include "platform/system_platform.hpp"

namespace zantrix {

// The front end for scripts and tests, used when stdin or stdout is not a terminal: every
// byte of input is a key (CR LF counts as one Enter), and the output is the transcript
// encoding of the screen (see GridPlatform), with each accepted entry written when Enter
// ends it. Typed-ahead input is never discarded. The end of the input, a close signal or
// output that can no longer be written end the session.
// The transcript is gathered and written in large pieces: a write per printed piece cost
// more than the game itself through a pipe. What was printed goes out whole before every
// key is read, before every pause, when a close request is seen and at the end, so a
// reader sees the same bytes in the same order at every point where the game waits.
// At a terminal (input and output both one, whose type cannot carry the screen) the
// terminal shows each entry as it is typed, so the transcript leaves it out while the
// terminal echoes, and "Press any key" takes one key without an Enter. Output to a
// terminal, whatever the input, gets its last line ended at the end. Through pipes and
// files every byte stays as described above.
class TranscriptPlatform : public SystemPlatform {
 public:
  TranscriptPlatform(int input_fd, int output_fd, int error_fd, StopSignals* signals, std::string folder = ".");
  // Gives the terminal its modes back, writes what is still gathered, then the series'
  // last problem lines.
  ~TranscriptPlatform() override;
  TranscriptPlatform(const TranscriptPlatform&) = delete;
  TranscriptPlatform& operator=(const TranscriptPlatform&) = delete;

  void flush_screen() override;
  // Line ends down to row 30, "Press any key to continue", then the next key.
  [[noreturn]] void program_end() override;

 protected:
  void transcript_out(std::string_view bytes) override;
  std::optional<Key> next_key() override;
  // Written to the error output at once, after the screen printed before it.
  void tell_problem(std::string_view message) override;
  bool terminal_echoes_entries() const override;
  // The terminal's own modes while the program is suspended.
  void leave_screen() override;
  void return_to_screen() override;
  // At a terminal: the game reads it at every question, so it waits for the terminal too.
  bool terminal_elsewhere() const override;

 private:
  // The next input byte, waiting for it; nothing once the input is over or on a stop.
  std::optional<char> next_byte();
  // Ends the line the cursor stands on when the output is a terminal, so that what the
  // shell writes next starts a line of its own: after a question or a prompt left open,
  // and after a close request that may have been a key the terminal showed (as ^C, say)
  // wherever the cursor stood.
  void end_terminal_line();
  bool close_key_echoed() const;

  // A write of about this size is cheap next to the game's work between two writes.
  static constexpr std::size_t kGatheredScreen = 64 * 1024;

  int input_fd_;
  int output_fd_;
  int error_fd_;
  bool output_at_terminal_;
  // Input and output both.
  bool at_terminal_;
  // Held while "Press any key" waits at a terminal.
  std::optional<SingleKeyInput> single_key_;
  std::array<char, 4096> input_{};
  std::size_t input_position_ = 0;
  std::size_t input_filled_ = 0;
  bool after_carriage_return_ = false;
  bool output_gone_ = false;
  std::string gathered_;
  bool flushing_ = false;
};

}  // namespace zantrix
