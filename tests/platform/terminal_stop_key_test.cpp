// The stop key (Ctrl-Z) on a terminal of the program's own (a pseudo-terminal), from a
// fresh temporary copy. Started as a job-control shell starts it, every press suspends the
// game, at any speed and however slowly the terminal reads, and it plays on with the whole
// screen once continued (fg); continued in the background (bg) it waits for the terminal,
// and what the shell does to the suspended job (kill %1, its own exit) ends it without
// touching the terminal. Where no shell watches its process group, nobody could continue
// it: a press stops nothing and the game plays on with its whole screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <system_error>

#include "support/terminal_session.hpp"

namespace zantrix {
namespace {

using testing_support::Start;
using testing_support::TerminalSession;

constexpr const char* kStopKey = "\x1a";
const testing_support::TerminalSetup kAsAJob{.start = Start::as_a_job};
// What a VT100 is sent to clear it: only a screen drawn whole again starts so; a move
// redraws the board from its top without it.
const std::string kClearScreen = "\x1b[H\x1b[J";

// The game log grows by a line with every move.
std::uintmax_t game_log_size(const TerminalSession& session) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(session.folder() / "LASTGAMESSAVED.TXT", error);
  return error ? 0 : size;
}

// Starts a long series of the computer against itself at `speed`.
void start_series(TerminalSession& session, const std::string& speed) {
  ASSERT_TRUE(session.wait_for("TO START PROGRAM!"));
  session.type("\r1000000\r" + speed + "\r2\r\r");
  ASSERT_TRUE(session.wait_for("THINKING!"));
}

// Continues the stopped game and waits until it has made a move on the whole screen (the
// stand-in shell cleared the terminal meanwhile).
void continue_and_play_on(TerminalSession& session) {
  const std::uintmax_t stopped_at = game_log_size(session);
  session.continue_program();
  ASSERT_TRUE(session.comes_true([&] { return game_log_size(session) > stopped_at; }));
  EXPECT_TRUE(session.shows("LAST MOVE =")) << session.screen();
  EXPECT_TRUE(session.shows("A6=")) << session.screen();
}

// Presses the stop key `presses` times, each once `ready` returned: every press must
// suspend the game, which `go_on` then continues.
void suspend_at_each_press(TerminalSession& session, int presses, const std::function<void()>& ready,
                           const std::function<void()>& go_on) {
  for (int press = 1; press <= presses; ++press) {
    SCOPED_TRACE(press);
    ready();
    session.type(kStopKey);
    ASSERT_TRUE(session.stops());
    go_on();
  }
}

// Starts a long series at `speed` and suspends it.
void suspend_a_series(TerminalSession& session, const std::string& speed) {
  start_series(session, speed);
  session.type(kStopKey);
  ASSERT_TRUE(session.stops());
}

// At the fastest speed the game spends most of its time drawing, where a stop that the
// screen library set aside was lost, and where the stop key must not be left to a handler
// after a stop.
TEST(StopKey, EveryPressSuspendsAFastSeriesThatPlaysOnWhenContinued) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  start_series(session, "1");
  suspend_at_each_press(
      session, 5, [] {}, [&] { continue_and_play_on(session); });
}

// The terminal throws away the output it holds at the press, but does not wake a game
// waiting to write more: however slowly the terminal reads, the press reaches the game
// once it reads again.
TEST(StopKey, EveryPressSuspendsAGameThatWaitsForASlowTerminal) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  start_series(session, "1");
  suspend_at_each_press(
      session, 50,
      [&] {
        EXPECT_TRUE(session.waits_to_write());
        session.read_at_most(64);
      },
      [&] { session.continue_program(); });
  continue_and_play_on(session);
}

// The terminal sends the press's signal before it throws its output away, so the kick
// that the press brings may find no room yet, and the write waits again; the room made
// after wakes nobody. Only a game kicked again and again finds it and takes the press.
TEST(StopKey, APressWhoseRoomComesAfterTheFirstKickSuspendsTheGame) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  start_series(session, "1");
  ASSERT_TRUE(session.waits_to_write());
  const std::uint64_t waits = session.game_thread_waits();
  session.signal(SIGTSTP);  // the press's signal, the output not thrown away yet
  ASSERT_TRUE(TerminalSession::comes_true_unread(
      [&] { return session.game_thread_waits() > waits && session.waits_to_write(); }));
  session.throw_output_away();
  ASSERT_TRUE(session.stops(false));
  continue_and_play_on(session);
}

// The terminal tells only its foreground group of a new size, the shell's while the game
// stands: the game asks for the size when it is continued, and draws for it. The screen
// library finds the size out by itself only while it draws, after a board for the old one.
TEST(StopKey, ASizeChangedWhileSuspendedIsDrawnForOnceContinued) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  suspend_a_series(session, "9000000000000000000");
  session.resize(24, 80);
  const std::size_t continued_at = session.bytes().size();
  session.continue_program();
  const std::optional<std::size_t> notice = session.wait_for("this one is 80x24.", continued_at);
  ASSERT_TRUE(notice) << session.screen();
  // Not drawn first for the size it had before: that board would stand until the next move.
  EXPECT_EQ(session.bytes().substr(continued_at, *notice - continued_at).find("A6="), std::string::npos);
}

// A job continued in the background finds the terminal in the shell's hands: it draws
// nothing and stops again, as full-screen programs do, and comes back whole with fg.
TEST(StopKey, AGameContinuedInTheBackgroundWaitsForTheTerminal) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  suspend_a_series(session, "1");
  session.continue_in_background();
  ASSERT_TRUE(session.stops());
  EXPECT_TRUE(session.quiet_since_prompt());
  continue_and_play_on(session);
}

// A shell's `kill %1` of a suspended job ends the game with that signal's status, without
// touching the terminal: the game gave its modes back at the stop, and the terminal is the
// shell's. bash continues the job after SIGTERM and SIGHUP only; another signal waits, held
// by the system, until fg or bg continues the job, and ends it then, with the terminal
// left as the shell has it either way. So does the plain form, which a terminal without
// cursor moves gets.
TEST(SuspendedGame, AKillOfTheJobEndsItAwayFromTheTerminal) {
  using testing_support::KillingShell;
  enum class Then { nothing, bg, fg };
  struct Case {
    const char* terminal_type;
    int signal_number;
    KillingShell shell;
    Then then;
  };
  const Case cases[]{
      {"vt100", SIGTERM, KillingShell::bash, Then::nothing}, {"vt100", SIGHUP, KillingShell::bash, Then::nothing},
      {"vt100", SIGINT, KillingShell::bash, Then::bg},       {"vt100", SIGINT, KillingShell::bash, Then::fg},
      {"vt100", SIGINT, KillingShell::zsh, Then::nothing},   {"dumb", SIGTERM, KillingShell::bash, Then::nothing},
      {"dumb", SIGINT, KillingShell::bash, Then::bg},
  };
  for (const Case& c : cases) {
    const int number = c.signal_number;
    SCOPED_TRACE(std::string(c.terminal_type) + " " + std::to_string(number) + " then " +
                 std::to_string(static_cast<int>(c.then)));
    TerminalSession session({.terminal_type = c.terminal_type, .start = Start::as_a_job});
    ASSERT_TRUE(session.started());
    suspend_a_series(session, "1");
    const int stops = session.stops_seen();
    session.kill_job(number, c.shell);
    if (c.then != Then::nothing) {
      // Held for the stopped game, not taken.
      ASSERT_TRUE(session.holds_signal(number));
      EXPECT_EQ(session.stops_seen(), stops);
      if (c.then == Then::bg) session.continue_in_background();
      if (c.then == Then::fg) session.continue_program();
    }
    EXPECT_EQ(session.wait_for_exit(true), 128 + number);
    EXPECT_EQ(session.stops_seen(), stops) << "stopped again for the terminal";
    EXPECT_TRUE(session.quiet_since_prompt());
    EXPECT_TRUE(session.reads_lines_and_echoes());
    const std::string log = session.file("LASTGAMESSAVED.TXT");
    EXPECT_TRUE(log.empty() || log.ends_with("\n"));
  }
}

// Problem lines wait while the screen is in use (here a learned-data file that cannot be
// appended to, a folder under its name). The stop leaves the screen, and they go out
// before the program stops, above the shell's prompt. A kill of the suspended game then
// writes only the count of the writes that failed after the first, which is owed at the
// end: the error output of a background job, after the prompt, and only as far as the
// terminal takes it at once. A terminal whose output the player paused (Ctrl-S) gets
// nothing, and the program ends all the same.
TEST(SuspendedGame, ProblemLinesGoOutAtTheStopNotAfterThePrompt) {
  for (const bool output_paused : {false, true}) {
    SCOPED_TRACE(output_paused ? "output paused" : "output flowing");
    TerminalSession session(kAsAJob);
    ASSERT_TRUE(session.started());
    std::filesystem::create_directory(session.folder() / "ZNTRXB7X6DATA1.TXT");
    start_series(session, "1");
    // Nearly every game of the computer against itself is won, and each one's append fails.
    ASSERT_TRUE(session.comes_true(
        [&] { return session.file("LASTBOARDSSAVED.TXT").find("GAMEPLD = 5 ") != std::string::npos; }));
    session.type(kStopKey);
    ASSERT_TRUE(session.stops());
    const std::string before_prompt = session.bytes().substr(0, session.bytes().size() - session.since_prompt().size());
    EXPECT_NE(before_prompt.find("Could not append the won game to ZNTRXB7X6DATA1.TXT"), std::string::npos);
    if (output_paused) session.pause_output(true);
    session.kill_job(SIGTERM);
    EXPECT_EQ(session.wait_for_exit(!output_paused), 128 + SIGTERM);
    if (output_paused) {
      session.pause_output(false);
      session.read_waiting();
      EXPECT_EQ(session.since_prompt(), "");
    } else {
      EXPECT_TRUE(
          std::regex_match(session.since_prompt(),
                           std::regex("[0-9]+ more writes? to ZNTRXB7X6DATA1\\.TXT failed in this series\\.\r\n")))
          << session.since_prompt();
    }
  }
}

// A shell that leaves with a job suspended sends it SIGTERM and SIGCONT: the game ends,
// and nothing of it is left behind.
TEST(SuspendedGame, TheShellsExitLeavesNothingBehind) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  suspend_a_series(session, "1");
  session.shell_exits();
  EXPECT_EQ(session.wait_for_exit(true), 0);
  EXPECT_TRUE(session.program_gone());
}

// A pause that lasts longer than any test is suspended where it counts, and the whole
// screen is drawn again when the game goes on.
TEST(StopKey, SuspendsThePauseBeforeAComputerMove) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  start_series(session, "9000000000000000000");
  ASSERT_TRUE(session.shows("THINKING!"));
  session.type(kStopKey);
  ASSERT_TRUE(session.stops());
  ASSERT_EQ(session.screen().find("THINKING!"), std::string::npos) << "the stand-in shell cleared it";
  session.continue_program();
  EXPECT_TRUE(session.shows("THINKING!")) << session.screen();
  EXPECT_TRUE(session.shows("A6=")) << session.screen();
}

// Where no shell watches the program's process group (here it leads a session of its own)
// the system discards the stop key's stop, and so does the program: a stop there would
// last for good. It draws its screen whole again, the pause before a computer move as
// much as a fast series, and plays on.
TEST(StopKey, StopsNothingWhereNoShellCouldContinueTheGame) {
  struct Case {
    const char* speed;
    bool moves_on;  // the pause before a computer move outlasts the test
  };
  for (const Case& c : {Case{"1", true}, Case{"9000000000000000000", false}}) {
    SCOPED_TRACE(c.speed);
    TerminalSession session;
    ASSERT_TRUE(session.started());
    start_series(session, c.speed);
    session.read_waiting();
    const std::size_t pressed_at = session.bytes().size();
    session.type(kStopKey);
    const std::optional<std::size_t> cleared = session.wait_for(kClearScreen, pressed_at);
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(session.wait_for("THINKING!", *cleared));
    const std::uintmax_t drawn_at = game_log_size(session);
    if (c.moves_on) {
      EXPECT_TRUE(session.comes_true([&] { return game_log_size(session) > drawn_at; }));
    }
    EXPECT_EQ(session.stops_seen(), 0);
  }
}

}  // namespace
}  // namespace zantrix
