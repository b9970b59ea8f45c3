#include "platform/fd_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

namespace zantrix {
namespace {

// A pseudo-terminal's two sides, each -1 when it could not be opened; closed at the end.
struct PseudoTerminal {
  PseudoTerminal() {
    controller = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller >= 0 && grantpt(controller) == 0 && unlockpt(controller) == 0)
      terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    for (const int fd : {terminal, controller})
      if (fd >= 0) close(fd);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  int controller = -1;
  int terminal = -1;
};

// The terminal front end learns that its terminal is gone only by asking, since ncurses
// keeps its write failures to itself.
TEST(HungUp, TellsAGoneTerminalOrReaderFromALiveOne) {
  PseudoTerminal pair;
  ASSERT_GE(pair.terminal, 0);
  EXPECT_FALSE(hung_up(pair.terminal));
  close(std::exchange(pair.controller, -1));
  EXPECT_TRUE(hung_up(pair.terminal));

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(hung_up(ends[1]));
  close(ends[0]);
  EXPECT_TRUE(hung_up(ends[1]));
  close(ends[1]);
}

// What nobody may wait for (a program ended as a background job) goes out only as far as
// taken at once: a full pipe or a paused terminal get nothing and hold nobody, and the
// descriptor, shared with others, keeps waiting for them.
TEST(WriteWithoutWaiting, WritesWhatIsTakenAtOnceAndDropsTheRest) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string block(4096, 'x');
  std::size_t filled = 0;
  for (ssize_t n = 0; (n = write(ends[1], block.data(), block.size())) > 0;) filled += static_cast<std::size_t>(n);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, 0), 0);
  write_without_waiting(ends[1], "dropped\n");
  // Room for one piece again.
  std::string drained(block.size(), '\0');
  ASSERT_EQ(read(ends[0], drained.data(), drained.size()), static_cast<ssize_t>(block.size()));
  write_without_waiting(ends[1], "taken\n");
  close(ends[1]);
  std::string rest;
  for (ssize_t n = 0; (n = read(ends[0], drained.data(), drained.size())) > 0;)
    rest.append(drained.data(), static_cast<std::size_t>(n));
  close(ends[0]);
  EXPECT_EQ(rest, std::string(filled - block.size(), 'x') + "taken\n");

  const PseudoTerminal pair;
  ASSERT_GE(pair.terminal, 0);
  const int controller = pair.controller;
  const int terminal = pair.terminal;
  ASSERT_EQ(tcflow(terminal, TCOOFF), 0);  // as Ctrl-S pauses it
  write_without_waiting(terminal, "dropped\n");
  EXPECT_EQ(fcntl(terminal, F_GETFL) & O_NONBLOCK, 0);
  ASSERT_EQ(tcflow(terminal, TCOON), 0);
  write_without_waiting(terminal, "taken\n");
  pollfd shown_ready{controller, POLLIN, 0};
  ASSERT_EQ(poll(&shown_ready, 1, 10000), 1);
  char shown[64] = {};
  const ssize_t n = read(controller, shown, sizeof shown);
  EXPECT_EQ(std::string(shown, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "taken\r\n");
}

}  // namespace
}  // namespace zantrix
