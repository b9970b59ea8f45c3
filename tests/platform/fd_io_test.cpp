#include "platform/fd_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace zantrix {
namespace {

// The terminal front end learns that its terminal is gone only by asking, since ncurses
// keeps its write failures to itself.
TEST(HungUp, TellsAGoneTerminalOrReaderFromALiveOne) {
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(controller, 0);
  ASSERT_EQ(grantpt(controller), 0);
  ASSERT_EQ(unlockpt(controller), 0);
  const int terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  EXPECT_FALSE(hung_up(terminal));
  close(controller);
  EXPECT_TRUE(hung_up(terminal));
  close(terminal);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(hung_up(ends[1]));
  close(ends[0]);
  EXPECT_TRUE(hung_up(ends[1]));
  close(ends[1]);
}

}  // namespace
}  // namespace zantrix
