#include "platform/single_key_input.hpp"

#include "platform/forced_exit.hpp"

namespace zantrix {

SingleKeyInput::SingleKeyInput(int fd) : fd_(fd) { take_again(); }

SingleKeyInput::~SingleKeyInput() { give_back(); }

void SingleKeyInput::take_again() {
  if (held_ || tcgetattr(fd_, &own_modes_) != 0) return;
  termios key_modes = own_modes_;
  // The interrupt and stop keys keep their signals; only the line editing and the echo go.
  key_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  key_modes.c_cc[VMIN] = 1;
  key_modes.c_cc[VTIME] = 0;
  // Before the change, so that no moment passes where a forced exit would leave it.
  keep_terminal_restore(fd_, own_modes_, "");
  // At once: keys typed ahead stay to be read, and nothing waits for the output to drain.
  if (tcsetattr(fd_, TCSANOW, &key_modes) != 0) {
    forget_terminal_restore();
    return;
  }
  held_ = true;
}

void SingleKeyInput::give_back() {
  if (!held_) return;
  tcsetattr(fd_, TCSANOW, &own_modes_);
  forget_terminal_restore();
  held_ = false;
}

}  // namespace zantrix
