// The stop key (Ctrl-Z) on a terminal of the program's own (a pseudo-terminal), from a
// fresh temporary copy: every press suspends the game, at any speed, and it plays on once
// continued. The terminal's process group has no shell that could continue it, so the
// program stops itself with SIGSTOP, and the test continues it as a shell's fg would.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/terminal_session.hpp"

namespace zantrix {
namespace {

using testing_support::TerminalSession;

constexpr const char* kStopKey = "\x1a";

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

// At the fastest speed the game spends most of its time drawing, where a stop that the
// screen library set aside was lost.
TEST(StopKey, EveryPressSuspendsAFastSeriesThatPlaysOnWhenContinued) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  start_series(session, "1");
  for (int press = 1; press <= 5; ++press) {
    SCOPED_TRACE(press);
    session.type(kStopKey);
    ASSERT_TRUE(session.stops());
    const std::uintmax_t stopped_at = game_log_size(session);
    session.continue_program();
    ASSERT_TRUE(session.comes_true([&] { return game_log_size(session) > stopped_at; }));
  }
}

// A pause that lasts longer than any test is suspended where it counts, and the whole
// screen is drawn again when the game goes on.
TEST(StopKey, SuspendsThePauseBeforeAComputerMove) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  start_series(session, "9000000000000000000");
  ASSERT_TRUE(session.shows("THINKING!"));
  session.type(kStopKey);
  ASSERT_TRUE(session.stops());
  const std::size_t continued_at = session.bytes().size();
  session.continue_program();
  ASSERT_TRUE(session.wait_for("THINKING!", continued_at));
  EXPECT_TRUE(session.shows("THINKING!")) << session.screen();
}

}  // namespace
}  // namespace zantrix
