#pragma once

#include <termios.h>

#include <string_view>

namespace zantrix {

// Held by an append of a game file from its first byte written until the file is whole
// again (written, or cut back after a short write): a forced exit waits for it, so an exit
// from outside the game's own steps never leaves a torn line.
class AppendInProgress {
 public:
  AppendInProgress();
  ~AppendInProgress();
  AppendInProgress(const AppendInProgress&) = delete;
  AppendInProgress& operator=(const AppendInProgress&) = delete;
};

// What a forced exit puts back on the terminal `fd`: the modes it had before the program
// changed them, and the bytes that end the program's use of the screen (at most 63 are
// kept). Set by the terminal front end while it holds the terminal, from the game thread,
// first with the modes alone before it changes them, then with the bytes once known.
void keep_terminal_restore(int fd, const termios& modes, std::string_view bytes);
// The front end restored the terminal itself.
void forget_terminal_restore();

// Ends the program with `status` at once, from any thread but the game thread: after the
// append in progress, if any, with no later one begun. The game thread is held first, out
// of any write it waits in (hold_game_thread). The terminal gets its modes back, the
// output it has not taken yet is thrown away, and it gets its closing bytes only as far as
// it takes them without waiting (not while paused), through a descriptor of their own that
// never waits; nothing else is written, so neither a terminal that takes no output nor an
// error output that nobody reads can hold the exit up. A terminal in another process
// group's hands (the program a job in the background) is left alone: its modes are the
// shell's.
[[noreturn]] void forced_exit(int status);

}  // namespace zantrix
