#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/system_platform.hpp"

namespace zantrix {

// The front end for scripts and tests, used when stdin or stdout is not a terminal: every
// byte of input is a key (CR LF counts as one Enter), and the output is the transcript
// encoding of the screen (see GridPlatform), with each accepted entry written when Enter
// ends it. Typed-ahead input is never discarded. The end of the input, a close signal or
// output that can no longer be written count as the window being closed.
class TranscriptPlatform : public SystemPlatform {
 public:
  TranscriptPlatform(int input_fd, int output_fd, int error_fd, StopSignals* signals, std::string folder = ".");

  // Written to the error output at once.
  void report_problem(std::string_view message) override;
  // Line ends down to row 30, "Press any key to continue", then the next key.
  [[noreturn]] void program_end() override;

 protected:
  void transcript_out(std::string_view bytes) override;
  std::optional<Key> next_key() override;

 private:
  // The next input byte, waiting for it; nothing once the input is over or on a stop.
  std::optional<char> next_byte();

  int input_fd_;
  int output_fd_;
  int error_fd_;
  std::array<char, 4096> input_{};
  std::size_t input_position_ = 0;
  std::size_t input_filled_ = 0;
  bool after_carriage_return_ = false;
  bool output_gone_ = false;
};

}  // namespace zantrix
