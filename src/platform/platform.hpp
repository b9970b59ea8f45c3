#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_store.hpp"
#include "platform/poll_point.hpp"
#include "platform/problem_reporter.hpp"
#include "platform/random_source.hpp"

namespace zantrix {

// What an entry of read_entry is for: a typed answer (a move, Enter alone, a letter), a
// choice from a numbered menu (a whole number of 16 bits) or a count (a whole number of 64
// bits). The line editor refuses keys that would make the entry unusable for it.
enum class EntryPurpose { answer, menu_choice, count };

// Thrown by program_end and program_halt: the program ends once it reaches main().
struct ProgramExit {
  int exit_code = 0;
};

// The exit statuses: the end the player chose, a halt because the session ended without a
// signal (the input ran out, or the screen could not be written), and a halt by a close
// signal or a lost display, reported as a shell reports a program that the signal ended
// (128 plus its number; a lost output pipe counts as SIGPIPE).
inline constexpr int kExitChosenEnd = 0;
inline constexpr int kExitSessionOver = 1;
constexpr int exit_status_for_signal(int signal_number) { return 128 + signal_number; }

// The narrow interface through which the game reaches the screen, keyboard, clock,
// random generator, files, problem reports, poll points and program end. The game never
// touches the terminal itself.
class Platform : public RandomSource, public ProblemReporter, public PollPoint {
 public:
  virtual ~Platform() = default;

  // The text screen (80 columns by 30 rows). Columns and rows count from 1.
  virtual void delay_seconds(double seconds) = 0;
  virtual void screen_clear() = 0;
  // Prints at the cursor; with end_line the line is ended after the text.
  virtual void screen_print(std::string_view text, bool end_line) = 0;
  // Starts a new line when the cursor is not in column 1 and a piece of `length`
  // characters would run past column 80.
  virtual void screen_fit_line(std::size_t length) = 0;
  // Moves to `column` (above 80 it wraps modulo 80) by printing blanks.
  virtual void screen_tab_to(int column) = 0;
  // Makes everything printed so far visible. The game calls it before a pause in which it
  // prints nothing; a front end that gathers its output writes it out here (and on its own
  // before every key it reads and at the program's end).
  virtual void flush_screen() {}

  // Reads one entry (the caller has printed the prompt and "? "). For a menu choice or a
  // count the returned text is a valid whole number of its range, or "" for an entry
  // without digits (empty or a lone "-"), which counts as 0. For an answer the quotes
  // of a quoted entry are already removed. Returns "" at once when the session is over.
  virtual std::string read_entry(EntryPurpose purpose) = 0;
  // True once the session is over (end of input, hang-up, interrupt, terminate, or the
  // output gone). The game tests it after every entry and then calls program_halt.
  virtual bool stop_requested() = 0;
  // True once an interrupt, quit, terminate or hang-up request came, or the display was
  // lost (a screen that nobody reads any more): the program halts at the game's next poll
  // point (never inside a file write), even when no keyboard input is near.
  virtual bool halt_requested() { return false; }

  virtual FileStore& files() = 0;

  // "Press any key to continue" on the bottom row, a wait for a new key, then the end.
  [[noreturn]] virtual void program_end() = 0;
  // The stop once the session is over.
  [[noreturn]] virtual void program_halt() = 0;
  // The platform's share of a restart: screen, keyboard buffer, random generator and the
  // account of the problems told reset.
  virtual void reset_for_restart() = 0;
};

}  // namespace zantrix
