// The stop key (Ctrl-Z) on a terminal of the program's own (a pseudo-terminal), from a
// fresh temporary copy. Started as a job-control shell starts it, every press suspends the
// game, at any speed and however slowly the terminal reads, and it plays on with the whole
// screen once continued (fg). Where no shell watches its process group, nobody could
// continue it: a press stops nothing and the game plays on with its whole screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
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

// At the fastest speed the game spends most of its time drawing, where a stop that the
// screen library set aside was lost, and where the stop key must not be left to a handler
// after a stop.
TEST(StopKey, EveryPressSuspendsAFastSeriesThatPlaysOnWhenContinued) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  start_series(session, "1");
  for (int press = 1; press <= 5; ++press) {
    SCOPED_TRACE(press);
    session.type(kStopKey);
    ASSERT_TRUE(session.stops());
    continue_and_play_on(session);
  }
}

// The terminal throws away the output it holds at the press, but does not wake a game
// waiting to write more: however slowly the terminal reads, the press reaches the game
// once it reads again.
TEST(StopKey, EveryPressSuspendsAGameThatWaitsForASlowTerminal) {
  TerminalSession session(kAsAJob);
  ASSERT_TRUE(session.started());
  start_series(session, "1");
  for (int cycle = 1; cycle <= 50; ++cycle) {
    SCOPED_TRACE(cycle);
    usleep(100000);  // by now the game waits for room on the terminal
    session.read_at_most(64);
    session.type(kStopKey);
    ASSERT_TRUE(session.stops());
    session.continue_program();
  }
  continue_and_play_on(session);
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
