// The built program on a terminal of its own (a pseudo-terminal), from a fresh temporary
// copy: what only a terminal shows, the cursor, the close keys, and a terminal whose
// output is paused or read by nobody.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/program_questions.hpp"
#include "support/stop_signal_cases.hpp"
#include "support/terminal_session.hpp"

namespace zantrix {
namespace {

using testing_support::TerminalSession;

// The cursor sequences of the terminal type the program is started with.
const testing_support::TerminalSetup kXterm{.terminal_type = "xterm"};
const std::string kHideCursor = "\x1b[?25l";
const std::string kShowCursor = "\x1b[?25h";

// Ctrl-C and Ctrl-\, and the status each ends the program with.
struct CloseKey {
  const char* key;
  int exit_code;
};
const CloseKey kCloseKeys[] = {{"\x03", 128 + SIGINT}, {"\x1c", 128 + SIGQUIT}};

// Starts the program on an xterm for each way of ending a program held in a write, types
// `keys`, which leave it waiting to write, and sends it the signals one after another: it
// must end all the same, with the first signal's status. `then` looks at what it wrote.
void ends_while_held(const std::string& keys, const std::function<void(TerminalSession&)>& then = {}) {
  for (const testing_support::StopSignals& c : testing_support::kStopsOfAHeldProgram) {
    SCOPED_TRACE(testing::PrintToString(c.signals));
    TerminalSession program(kXterm);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.wait_for("TO START PROGRAM!"));
    program.type(keys);
    ASSERT_TRUE(program.waits_to_write());
    for (const int number : c.signals) ASSERT_TRUE(program.takes_signal(number));
    ASSERT_EQ(program.wait_for_exit(false), c.exit_code);
    if (then) then(program);
  }
}

// With the terminal's output paused (Ctrl-S) every write to the screen waits; a second
// close request, or a hang-up, must end the program all the same, with the first signal's
// status.
TEST(PausedTerminal, ASecondCloseRequestOrAHangUpEndsTheProgram) {
  // Ctrl-S, then the answer whose next screen waits to be written.
  ends_while_held("\x13\r");
}

// Ctrl-C and Ctrl-\ make the terminal send their signal first and throw away the output
// it holds after, without waking a game that waits to write more: the first press alone
// must still reach the game, which ends the program at its question with that signal's
// status and gives the terminal back.
TEST(PausedTerminal, TheFirstCloseKeyEndsAGameThatWaitsForATerminalThatReadsNothing) {
  for (const CloseKey& c : kCloseKeys) {
    SCOPED_TRACE(testing::PrintToString(c.key));
    TerminalSession program(kXterm);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.wait_for("TO START PROGRAM!"));
    // Each size-change signal paints the whole title screen anew, and nothing is read: far
    // more than the terminal holds, so the game ends up waiting for room at its question.
    for (int repaint = 0; repaint < 100; ++repaint) {
      program.signal(SIGWINCH);
      usleep(10000);
    }
    ASSERT_TRUE(program.waits_to_write());
    program.type(c.key);
    ASSERT_EQ(program.wait_for_exit(false), c.exit_code);
    program.read_waiting();
    EXPECT_TRUE(program.reads_lines_and_echoes());
    EXPECT_GT(program.bytes().rfind(kShowCursor), program.bytes().rfind(kHideCursor));
  }
}

// One Ctrl-C or Ctrl-\ during a computer series ends it between two moves, with that
// key's status: the game does not play on to a question first, the series' summary. The
// game log keeps whole lines.
TEST(CloseKeys, OnePressEndsAComputerSeries) {
  for (const CloseKey& c : kCloseKeys) {
    SCOPED_TRACE(testing::PrintToString(c.key));
    TerminalSession program;
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.wait_for("TO START PROGRAM!"));
    program.type("\r1000000\r1\r2\r\r");
    ASSERT_TRUE(program.wait_for("THINKING!"));
    program.type(c.key);
    ASSERT_EQ(program.wait_for_exit(true), c.exit_code);
    EXPECT_EQ(program.screen().find(testing_support::kNewSeriesQuestion), std::string::npos) << program.screen();
    EXPECT_TRUE(program.reads_lines_and_echoes());
    const std::string log = program.file("LASTGAMESSAVED.TXT");
    EXPECT_TRUE(log.empty() || log.ends_with("\n")) << log.substr(log.size() - std::min<std::size_t>(log.size(), 80));
  }
}

// The cursor shows only while an entry is being read: hidden while the computer plays, and
// given back to the terminal at the end.
TEST(TerminalCursor, ShowsOnlyAtAnEntryAndIsGivenBackAtTheEnd) {
  TerminalSession program(kXterm);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for("TO START PROGRAM!"));
  // One game of the computer against itself at the fastest speed, then the end.
  program.type("\r1\r1\r2\r\r");
  const std::optional<std::size_t> question = program.wait_for("FOR A NEW GAME OR (Q) TO QUIT! ? ");
  ASSERT_TRUE(question);
  // At the question the cursor shows.
  ASSERT_TRUE(program.wait_for(kShowCursor, *question));
  const std::string& shown = program.bytes();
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
  EXPECT_GT(program.bytes().rfind(kShowCursor), program.bytes().rfind(kHideCursor));
}

// The one stuck wait a terminal that takes output can leave the game in: another process
// holds the locks of the files the series empties first, and each write waits seconds
// for its lock. A second Ctrl-C meanwhile forces the exit from outside the game, and the
// bytes it writes last give the cursor back.
TEST(TerminalCursor, IsGivenBackByAForcedExitOnATerminalThatTakesOutput) {
  TerminalSession program(kXterm);
  ASSERT_TRUE(program.started());
  std::vector<int> held;
  for (const char* name : {"LASTGAMESSAVED.TXT", "LASTBOARDSSAVED.TXT"}) {
    const int fd = open((program.folder() / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    held.push_back(fd);
  }
  ASSERT_TRUE(program.wait_for("TO START PROGRAM!"));
  program.type("\r1\r");
  ASSERT_TRUE(program.wait_for("THE PLAY SPEED"));
  // Once the program took the answer, the series starts by emptying the locked files.
  const std::uint64_t before = program.bytes_read();
  program.type("1\r");
  ASSERT_TRUE(program.comes_true([&] { return program.bytes_read() >= before + 2; }));
  usleep(300000);
  program.type("\x03");  // Ctrl-C
  usleep(200000);
  program.type("\x03");
  EXPECT_EQ(program.wait_for_exit(true), 128 + SIGINT);
  EXPECT_TRUE(program.bytes().ends_with(kShowCursor)) << testing::PrintToString(
      program.bytes().substr(program.bytes().size() - std::min<std::size_t>(program.bytes().size(), 40)));
  for (const int fd : held) close(fd);
}

// A terminal that takes output slowly holds the game in a write, which holds the
// terminal's write lock: a forced exit then (a second close request, or a hang-up) must
// get the game out of that write before its closing bytes can give the cursor back.
TEST(TerminalCursor, IsGivenBackByAForcedExitWhileTheGameWaitsToWrite) {
  // A long series of the computer against itself at the fastest speed, left unread.
  ends_while_held("\r1000000\r1\r2\r\r", [](TerminalSession& program) {
    program.read_waiting();
    EXPECT_TRUE(program.bytes().ends_with(kShowCursor)) << testing::PrintToString(
        program.bytes().substr(program.bytes().size() - std::min<std::size_t>(program.bytes().size(), 40)));
  });
}

}  // namespace
}  // namespace zantrix
