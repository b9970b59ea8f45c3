// Drives the built program on a pseudo-terminal, as a player at a terminal would, from a
// fresh temporary copy: the terminal front end draws with ncurses and reads the keys a
// terminal sends. The tests look only at the text on the screen, read through a small
// model of the terminal, and wait for it with a generous deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/terminal_session.hpp"

namespace zantrix {
namespace {

using testing_support::TerminalSession;

const std::string kStartQuestion = "PRESS (ENTER) TO START PROGRAM! ?";
const std::string kGamesQuestion = "ENTER HOW MANY GAMES TO PLAY ?";
const std::string kSpeedQuestion = "ENTER THE PLAY SPEED (ENTER) = DEFAULT";

TEST(TerminalFrontEnd, ShowsTheBannerAndTheFirstQuestion) {
  TerminalSession session;
  EXPECT_TRUE(session.shows("THE Veltro ZANTRIX PROGRAM")) << session.screen();
  EXPECT_TRUE(session.shows(kStartQuestion)) << session.screen();
}

// ESC O M is what the keypad's Enter sends in the keypad mode that ncurses turns on.
TEST(TerminalFrontEnd, TheKeypadsEnterEndsAnEntry) {
  TerminalSession session;
  ASSERT_TRUE(session.shows(kStartQuestion)) << session.screen();
  session.type("\x1bOM");
  ASSERT_TRUE(session.shows(kGamesQuestion)) << session.screen();
  session.type("2\x1bOM");
  EXPECT_TRUE(session.shows(kSpeedQuestion)) << session.screen();
}

// A lone Escape key is no start of a sequence once the input has paused after it: the key
// typed after the pause counts. The pause is well above the terminal's escape delay.
TEST(TerminalFrontEnd, AKeyTypedAfterALoneEscapeAndAPauseIsTaken) {
  TerminalSession session;
  ASSERT_TRUE(session.shows(kStartQuestion)) << session.screen();
  session.type("\r");
  ASSERT_TRUE(session.shows(kGamesQuestion)) << session.screen();
  session.type("\x1b");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  session.type("3");
  EXPECT_TRUE(session.shows(kGamesQuestion + " 3")) << session.screen();
  session.type("\r");
  EXPECT_TRUE(session.shows(kSpeedQuestion)) << session.screen();
}

// A terminal closed at a question ends the program as a hang-up: with 129. The program
// tells a gone terminal by itself, without the hang-up signal, which only the session's
// leader is sure to receive.
TEST(TerminalFrontEnd, ATerminalClosedAtAQuestionEndsTheProgramWith129) {
  using testing_support::Start;
  for (const Start start : {Start::session_leader, Start::behind_a_leader, Start::as_a_job}) {
    TerminalSession session({.start = start});
    ASSERT_TRUE(session.shows(kStartQuestion)) << session.screen();
    session.type("\r");
    ASSERT_TRUE(session.shows(kGamesQuestion)) << session.screen();
    EXPECT_EQ(session.close_terminal(), 129) << "started as " << static_cast<int>(start);
  }
}

// A terminal of a type whose description is unknown, or that cannot move the cursor, gets
// the plain transcript (a form feed for a cleared screen, no control sequences), and one
// line on the error output, shown on the same terminal, says why, naming the type.
TEST(TerminalFrontEnd, ATerminalThatCannotCarryTheScreenGetsThePlainFormAndOneLineWhy) {
  for (const std::string type : {"nosuchterm", "dumb"}) {
    SCOPED_TRACE(type);
    TerminalSession session({.terminal_type = type});
    ASSERT_TRUE(session.wait_for(kStartQuestion));
    const std::string& bytes = session.bytes();
    const std::string named = "terminal type \"" + type + "\" ";
    const std::size_t said = bytes.find(named);
    ASSERT_NE(said, std::string::npos) << bytes;
    EXPECT_EQ(bytes.find(named, said + 1), std::string::npos) << bytes;
    const std::string line = bytes.substr(said, bytes.find('\n', said) - said);
    EXPECT_NE(line.find("the plain form"), std::string::npos) << line;
    EXPECT_LT(said, bytes.find('\f')) << "said before the game's screen";
    EXPECT_EQ(bytes.find('\x1b'), std::string::npos) << bytes;
  }
}

}  // namespace
}  // namespace zantrix
