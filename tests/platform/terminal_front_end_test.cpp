// Drives the built program on a pseudo-terminal, as a player at a terminal would, from a
// fresh temporary copy: the terminal front end draws with ncurses and reads the keys a
// terminal sends. The tests look only at the text on the screen, read through a small
// model of the terminal, and wait for it with a generous deadline.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/program_questions.hpp"
#include "support/terminal_session.hpp"

namespace zantrix {
namespace {

using testing_support::kGamesQuestion;
using testing_support::kSpeedQuestion;
using testing_support::kStartQuestion;
using testing_support::TerminalSession;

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

// The plain form at a terminal: the terminal in its line mode shows each answer as it is
// typed, and the line end, so the program writes nothing of it. An answer the question
// refuses shows just as it was typed, and the question comes again.
TEST(PlainFormAtATerminal, ShowsEachAnswerOnce) {
  struct Case {
    std::string typed;
    std::string next_question;
    std::string shown;
  };
  const Case cases[]{
      {"3\r", kSpeedQuestion, "3\r\n"},
      {"abc\r", kGamesQuestion, "abc\r\n"},
      {"\r", kGamesQuestion, "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TerminalSession session({.terminal_type = "dumb"});
    ASSERT_TRUE(session.wait_for(kStartQuestion));
    session.type("\r");
    const std::optional<std::size_t> asked = session.wait_for(kGamesQuestion + " ");
    ASSERT_TRUE(asked);
    const std::size_t answered_at = *asked + kGamesQuestion.size() + 1;
    session.type(c.typed);
    ASSERT_TRUE(session.wait_for(c.next_question, answered_at)) << session.bytes();
    // Up to the next cleared screen.
    const std::string& bytes = session.bytes();
    EXPECT_EQ(bytes.substr(answered_at, bytes.find('\f', answered_at) - answered_at), c.shown);
  }
}

// "Press any key" in the plain form at a terminal takes one key, without an Enter and
// without showing it; the terminal has its line mode and echo back at the end, and while
// the program is suspended at that prompt.
TEST(PlainFormAtATerminal, PressAnyKeyTakesOneKeyAndTheTerminalGetsItsModesBack) {
  for (const bool suspended : {false, true}) {
    SCOPED_TRACE(suspended ? "suspended at the prompt" : "not suspended");
    // Under a job-control shell, where the stop key stops the program.
    TerminalSession session({.terminal_type = "dumb", .start = testing_support::Start::as_a_job});
    ASSERT_TRUE(session.wait_for(kStartQuestion));
    // One game of the computer against itself at the fastest speed, then the end.
    session.type("\r1\r1\r2\r\r");
    ASSERT_TRUE(session.wait_for("FOR A NEW GAME OR (Q) TO QUIT! ? "));
    session.type("q\r");
    const std::string prompt = "Press any key to continue";
    const std::optional<std::size_t> prompted = session.wait_for(prompt);
    ASSERT_TRUE(prompted);
    const std::size_t after_prompt = *prompted + prompt.size();
    ASSERT_TRUE(session.comes_true([&] { return !session.reads_lines_and_echoes(); }));
    if (suspended) {
      session.type("\x1a");
      ASSERT_TRUE(session.stops());
      EXPECT_TRUE(session.reads_lines_and_echoes());
      session.continue_program();
      ASSERT_TRUE(session.comes_true([&] { return !session.reads_lines_and_echoes(); }));
    }
    session.type("k");
    EXPECT_EQ(session.wait_for_exit(true), 0);
    EXPECT_TRUE(session.reads_lines_and_echoes());
    EXPECT_EQ(session.bytes().find('k', after_prompt), std::string::npos) << session.bytes().substr(after_prompt);
    // The shell's next line starts on a line of its own.
    EXPECT_TRUE(session.bytes().ends_with("\r\n")) << session.bytes().substr(after_prompt);
  }
}

// The plain form with its output on a terminal ends its last line however the program
// ends, so that the shell's next prompt starts a line of its own: after a question or
// "Press any key to continue" left open, and after the close keys the terminal showed
// where the program had ended its own line.
TEST(PlainFormAtATerminal, EndsItsLastLine) {
  struct Step {
    std::string awaited;
    std::string typed;
  };
  struct Case {
    std::string name;
    testing_support::TerminalSetup setup;
    std::vector<Step> steps;
    int exit_status;
    std::string ending;
  };
  const testing_support::TerminalSetup dumb{.terminal_type = "dumb"};
  // At the first computer move's pause, which outlasts the test, with the screen's last
  // line ended: the key's echo stands at a line's start, where the program had nothing
  // left to end. A key that closes throws away the output the terminal holds, so it waits
  // until that line end was read.
  const std::string slow_game = "\r1\r999999999999\r2\r\r";
  const Case cases[]{
      {"an interrupt at the first question", dumb, {{kStartQuestion, "ab"}, {"? ab", "\x03"}}, 130, "! ? ab^C\r\n"},
      {"a quit at the second question", dumb, {{kStartQuestion, "\r"}, {kGamesQuestion, "\x1c"}}, 131, "? ^\\\r\n"},
      {"an interrupt in a pause at a line's start",
       dumb,
       {{kStartQuestion, slow_game}, {"LAST(GM) \r\n", "\x03"}},
       130,
       "LAST(GM) \r\n^C\r\n"},
      {"answers piped to the end", {.piped_keys = "\n1\n1\n2\n\nq\nx"}, {}, 0, "Press any key to continue\r\n"},
      {"piped answers that run out", {.piped_keys = "\n"}, {}, 1, kGamesQuestion + " \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session(c.setup);
    for (const Step& step : c.steps) {
      ASSERT_TRUE(session.wait_for(step.awaited)) << session.bytes();
      session.type(step.typed);
    }
    EXPECT_EQ(session.wait_for_exit(true), c.exit_status);
    const std::string& bytes = session.bytes();
    EXPECT_TRUE(bytes.ends_with(c.ending)) << bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 200));
  }
}

}  // namespace
}  // namespace zantrix
