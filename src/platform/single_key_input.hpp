#pragma once

#include <termios.h>

namespace zantrix {

// A terminal in line mode hands a key over only with the Enter after it, and shows it: for
// "Press any key" in the plain form at a terminal, it gives each key as it is typed and
// shows none, while it is held. The terminal's own modes come back when it is let go, when
// the program is suspended (give_back, then take_again once continued) and on a forced
// exit. On anything that is no terminal it does nothing.
class SingleKeyInput {
 public:
  explicit SingleKeyInput(int fd);
  ~SingleKeyInput();
  SingleKeyInput(const SingleKeyInput&) = delete;
  SingleKeyInput& operator=(const SingleKeyInput&) = delete;

  // Puts the terminal's own modes back, as before a suspension.
  void give_back();
  // Takes the terminal's modes anew (the shell may have changed them meanwhile) and turns
  // line mode and the echo off again.
  void take_again();

 private:
  int fd_;
  termios own_modes_{};
  bool held_ = false;
};

}  // namespace zantrix
