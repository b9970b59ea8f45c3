// A terminal smaller than the game's 80 by 30 screen (80 by 24 is the usual default), on a
// pseudo-terminal of the program's own, from a fresh temporary copy: a notice of the size
// needed and the size there is instead of part of the screen, the game held meanwhile, and
// the whole screen once the terminal is large enough.
#include <gtest/gtest.h>

#include <string>

#include "support/program_questions.hpp"
#include "support/terminal_session.hpp"

namespace zantrix {
namespace {

using testing_support::kGamesQuestion;
using testing_support::kStartQuestion;
using testing_support::TerminalSession;

const std::string kNeeded = "of at least 80x30;";

// Keys typed while the notice shows answer no question: the player could not see it.
TEST(SmallTerminal, ShowsTheSizesAndDropsTheKeysUntilItIsLargeEnough) {
  TerminalSession session({.rows = 24, .columns = 80});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.shows(kNeeded)) << session.screen();
  EXPECT_TRUE(session.shows("this one is 80x24.")) << session.screen();
  // Taken before the resize: keys that reach the program only after it are no longer blind.
  const std::uint64_t before = session.bytes_read();
  session.type("\r5\r");
  ASSERT_TRUE(session.comes_true([&] { return session.bytes_read() >= before + 3; }));
  session.resize(30, 80);
  ASSERT_TRUE(session.shows(kStartQuestion)) << session.screen();
  EXPECT_TRUE(session.shows("THE Veltro ZANTRIX PROGRAM")) << session.screen();
  EXPECT_EQ(session.screen().find(kNeeded), std::string::npos) << session.screen();
  session.type("\r");
  EXPECT_TRUE(session.shows(kGamesQuestion)) << session.screen();
}

// One row or one column short is too small as much as the usual default: the notice names
// the size there is, and the game waits.
TEST(SmallTerminal, ShowsTheNoticeOnATerminalJustShortOfTheScreen) {
  struct Size {
    int rows;
    int columns;
    const char* shown;
  };
  for (const Size& size :
       {Size{29, 80, "this one is 80x29."}, Size{30, 79, "this one is 79x30."}, Size{24, 80, "this one is 80x24."}}) {
    SCOPED_TRACE(size.shown);
    TerminalSession session({.rows = size.rows, .columns = size.columns});
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.shows(kNeeded)) << session.screen();
    EXPECT_TRUE(session.shows(size.shown)) << session.screen();
    EXPECT_EQ(session.screen().find(kStartQuestion), std::string::npos) << session.screen();
  }
}

// The pause before a computer move, here longer than any test, follows the terminal's size
// as it counts: the notice when it shrinks, the whole screen when it is large enough again.
TEST(SmallTerminal, IsFollowedInThePauseBeforeAComputerMove) {
  TerminalSession session;
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.shows(kStartQuestion)) << session.screen();
  session.type("\r1\r9000000000000000000\r2\r\r");
  ASSERT_TRUE(session.shows("THINKING!")) << session.screen();
  session.resize(24, 70);
  ASSERT_TRUE(session.shows("this one is 70x24.")) << session.screen();
  session.resize(30, 80);
  EXPECT_TRUE(session.shows("THINKING!")) << session.screen();
  EXPECT_EQ(session.screen().find(kNeeded), std::string::npos) << session.screen();
}

}  // namespace
}  // namespace zantrix
