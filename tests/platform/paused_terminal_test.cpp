// The built program on a terminal of its own (a pseudo-terminal), from a fresh temporary
// copy: what only a terminal shows, the cursor, and a terminal whose output is paused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace zantrix {
namespace {

using Clock = std::chrono::steady_clock;

// The cursor sequences of the terminal type the program is started with.
const char* const kTerminalType = "xterm";
const std::string kHideCursor = "\x1b[?25l";
const std::string kShowCursor = "\x1b[?25h";

class TerminalProgram {
 public:
  TerminalProgram() {
    std::filesystem::copy_file(ZANTRIX_EXECUTABLE, folder_.path() / "zantrix");
    std::filesystem::permissions(folder_.path() / "zantrix", std::filesystem::perms::owner_all);
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0) return;
    const std::string terminal = ptsname(controller_);
    const std::string path = (folder_.path() / "zantrix").string();
    child_ = fork();
    if (child_ == 0) {
      setsid();
      const int fd = open(terminal.c_str(), O_RDWR);  // becomes the controlling terminal
      if (fd < 0) _exit(120);
      const winsize size{30, 80, 0, 0};
      ioctl(fd, TIOCSWINSZ, &size);
      for (int standard = 0; standard <= 2; ++standard) dup2(fd, standard);
      if (fd > 2) close(fd);
      close(controller_);
      if (chdir(folder_.path().c_str()) != 0) _exit(120);
      setenv("TERM", kTerminalType, 1);
      execl(path.c_str(), "zantrix", static_cast<char*>(nullptr));
      _exit(121);
    }
  }
  ~TerminalProgram() {
    if (child_ > 0 && !exit_code_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (controller_ >= 0) close(controller_);
  }
  TerminalProgram(const TerminalProgram&) = delete;
  TerminalProgram& operator=(const TerminalProgram&) = delete;

  bool started() const { return child_ > 0; }
  void type(const std::string& keys) {
    ASSERT_EQ(write(controller_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Reads what the terminal shows until it holds `text` at `from` or after; where it
  // begins, or nothing after a generous deadline.
  std::optional<std::size_t> wait_for(const std::string& text, std::size_t from = 0) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (shown_.find(text, from) == std::string::npos) {
      if (Clock::now() > deadline || closed_) return std::nullopt;
      read_some(100);
    }
    return shown_.find(text, from);
  }
  // Waits for the program's end, reading what it shows meanwhile unless `read_screen` is
  // false; nothing when it did not end within a generous deadline.
  std::optional<int> wait_for_exit(bool read_screen) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        while (read_screen && read_some(0)) {
        }
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_code_;
      }
      if (!read_screen || closed_ || !read_some(20)) usleep(20000);
    }
    return std::nullopt;
  }
  void signal(int number) { kill(child_, number); }
  const std::string& shown() const { return shown_; }

 private:
  // Reads what the terminal shows within `wait_ms`; false when nothing came.
  bool read_some(int wait_ms) {
    pollfd ready{controller_, POLLIN, 0};
    if (poll(&ready, 1, wait_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = (ready.revents & POLLIN) ? read(controller_, buffer, sizeof buffer) : 0;
    if (n <= 0) {
      closed_ = true;  // the program's side of the terminal is closed
      return false;
    }
    shown_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  testing_support::TempFolder folder_;
  int controller_ = -1;
  pid_t child_ = -1;
  std::optional<int> exit_code_;
  std::string shown_;
  bool closed_ = false;
};

// With the terminal's output paused (Ctrl-S) every write to the screen waits; a second
// close request, or a hang-up, must end the program all the same, with the first signal's
// status.
TEST(PausedTerminal, ASecondCloseRequestOrAHangUpEndsTheProgram) {
  struct Case {
    std::vector<int> signals;
    int exit_code;
  };
  const Case cases[]{{{SIGINT, SIGINT}, 128 + SIGINT}, {{SIGTERM, SIGTERM}, 128 + SIGTERM}, {{SIGHUP}, 128 + SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exit_code);
    TerminalProgram program;
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.wait_for("TO START PROGRAM!"));
    program.type("\x13");  // Ctrl-S
    program.type("\r");    // the next screen now waits to be written
    usleep(300000);
    for (const int number : c.signals) {
      program.signal(number);
      usleep(200000);  // two signals of one kind that arrive together count as one
    }
    EXPECT_EQ(program.wait_for_exit(false), c.exit_code);
  }
}

// The cursor shows only while an entry is being read: hidden while the computer plays, and
// given back to the terminal at the end.
TEST(TerminalCursor, ShowsOnlyAtAnEntryAndIsGivenBackAtTheEnd) {
  TerminalProgram program;
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for("TO START PROGRAM!"));
  // One game of the computer against itself at the fastest speed, then the end.
  program.type("\r1\r1\r2\r\r");
  const std::optional<std::size_t> question = program.wait_for("FOR A NEW GAME OR (Q) TO QUIT! ? ");
  ASSERT_TRUE(question);
  // At the question the cursor shows.
  ASSERT_TRUE(program.wait_for(kShowCursor, *question));
  const std::string& shown = program.shown();
  const std::size_t thinking = shown.find("THINKING!");
  ASSERT_NE(thinking, std::string::npos);
  // The last change of the cursor before the computer's first move hid it.
  const std::size_t hidden = shown.rfind(kHideCursor, thinking);
  ASSERT_NE(hidden, std::string::npos);
  const std::size_t shown_again = shown.rfind(kShowCursor, thinking);
  EXPECT_TRUE(shown_again == std::string::npos || shown_again < hidden);
  EXPECT_GT(shown.rfind(kShowCursor), shown.rfind(kHideCursor));
  program.type("q");
  program.type("\r");
  ASSERT_TRUE(program.wait_for("Press any key to continue"));
  program.type("k");
  EXPECT_EQ(program.wait_for_exit(true), 0);
  EXPECT_GT(program.shown().rfind(kShowCursor), program.shown().rfind(kHideCursor));
}

}  // namespace
}  // namespace zantrix
