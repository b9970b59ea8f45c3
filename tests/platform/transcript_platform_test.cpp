#include "platform/transcript_platform.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/stop_signals.hpp"
#include "support/temp_folder.hpp"

namespace zantrix {
namespace {

// The transcript front end with the grid it keeps open to the test.
class ShownTranscriptPlatform : public TranscriptPlatform {
 public:
  using GridPlatform::screen;
  using TranscriptPlatform::TranscriptPlatform;
};

// A transcript front end on pipes: the test types into `keys` and reads `output`.
class Transcript : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(in_), 0);
    ASSERT_EQ(pipe(out_), 0);
    ASSERT_EQ(pipe(err_), 0);
    for (int fd : {out_[0], err_[0]}) fcntl(fd, F_SETFL, O_NONBLOCK);
    platform = std::make_unique<ShownTranscriptPlatform>(in_[0], out_[1], err_[1], signals_for_test());
  }
  void TearDown() override {
    platform.reset();
    for (int* p : {in_, out_, err_})
      for (int i : {0, 1})
        if (p[i] >= 0) close(p[i]);
  }
  virtual StopSignals* signals_for_test() { return nullptr; }

  void type(const std::string& keys) {
    ASSERT_EQ(write(in_[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void end_input() {
    close(in_[1]);
    in_[1] = -1;
  }
  static std::string drain(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  std::string output() { return drain(out_[0]); }
  std::string errors() { return drain(err_[0]); }

  int in_[2] = {-1, -1};
  int out_[2] = {-1, -1};
  int err_[2] = {-1, -1};
  std::unique_ptr<ShownTranscriptPlatform> platform;
};

TEST_F(Transcript, EveryInputByteIsAKeyAndCrLfIsOneEnter) {
  type("12a\r\nhello\n\n-\x7f-7\r");
  platform->screen_print("? ", false);
  EXPECT_EQ(platform->read_entry(EntryPurpose::menu_choice), "12");
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "hello");
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "");
  EXPECT_EQ(platform->read_entry(EntryPurpose::count), "-7");
  EXPECT_FALSE(platform->stop_requested());
  platform->flush_screen();
  EXPECT_EQ(output(), "? 12\nhello\n\n-7\n");
}

TEST_F(Transcript, TheScreenIsWrittenAsItsTranscript) {
  platform->screen_print("gone", true);
  platform->screen_clear();
  platform->screen_tab_to(90);
  platform->screen_print(std::string(75, 'b'), true);
  platform->screen_fit_line(3);
  platform->screen_print("end", false);
  platform->flush_screen();
  EXPECT_EQ(output(), "gone\n\f" + std::string(9, ' ') + std::string(71, 'b') + "\n" + std::string(4, 'b') + "\nend");
}

TEST_F(Transcript, TheEndOfInputEndsTheSessionAndInputReturnsAtOnce) {
  type("abc");
  end_input();
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "");
  EXPECT_TRUE(platform->stop_requested());
  EXPECT_FALSE(platform->halt_requested());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "");
  EXPECT_EQ(output(), "");  // an entry that Enter did not end is never echoed
}

TEST_F(Transcript, ProgramEndTakesTheNextKeyWithoutDiscardingTypedAhead) {
  type("q\nx");
  const std::string prompt = "          PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ? ";
  platform->screen_print(prompt, false);
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "q");
  try {
    platform->program_end();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exit_code, 0);
  }
  EXPECT_EQ(output(), prompt + "q\n" + std::string(28, '\n') + "Press any key to continue");
  EXPECT_EQ(platform->screen.row_trimmed(30), "Press any key to continue");
  // The "x" typed before the prompt appeared was the key it waited for.
  end_input();
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "");
}

// The line feed of a CR LF belongs to the Enter of the final answer: it is no key of its
// own, so it cannot answer "Press any key to continue".
TEST_F(Transcript, ProgramEndDoesNotTakeTheLineFeedOfACrLfEnterAsItsKey) {
  type("q\r\nxy\r\n");
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "q");
  EXPECT_THROW(platform->program_end(), ProgramExit);
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "y");
}

TEST_F(Transcript, ProblemsGoToTheErrorOutputAtOnce) {
  platform->report_problem("cannot write LASTGAMESSAVED.TXT");
  EXPECT_EQ(errors(), "cannot write LASTGAMESSAVED.TXT\n");
  EXPECT_EQ(output(), "");
}

// A problem is told once per series, however often the game reports it and even after a
// write of the file went through in between; at the series' end (the restart) and at the
// program's end, a file whose writes failed more than once gets one line counting the
// others.
TEST_F(Transcript, AProblemIsToldOncePerSeriesAndFurtherFailedWritesAreCounted) {
  testing_support::TempFolder folder;
  const std::filesystem::path log = folder.path() / "LOG.TXT";
  auto game = std::make_unique<TranscriptPlatform>(in_[0], out_[1], err_[1], nullptr, folder.path().string());
  FileStore& files = game->files();
  const std::string cannot = "Cannot write LOG.TXT; the game goes on without it.";
  const auto fail_and_report = [&] {
    std::filesystem::create_directory(log);  // a folder in the file's place refuses writes
    EXPECT_FALSE(files.append("LOG.TXT", "line\r\n"));
    game->report_problem(cannot);
    std::filesystem::remove(log);
  };

  fail_and_report();
  EXPECT_TRUE(files.append("LOG.TXT", "line\r\n"));
  std::filesystem::remove(log);
  fail_and_report();
  fail_and_report();
  game->report_problem("another problem");
  EXPECT_EQ(errors(), cannot + "\nanother problem\n");
  game->reset_for_restart();
  EXPECT_EQ(errors(), "2 more writes to LOG.TXT failed in this series.\n");

  // A new series tells the problem anew; one failure alone has no count.
  fail_and_report();
  fail_and_report();
  EXPECT_FALSE(files.create_empty("OTHER.TXT/"));
  EXPECT_EQ(errors(), cannot + "\n");
  game->reset_for_restart();
  EXPECT_EQ(errors(), "1 more write to LOG.TXT failed in this series.\n");

  fail_and_report();
  fail_and_report();
  game.reset();
  EXPECT_EQ(errors(), cannot + "\n1 more write to LOG.TXT failed in this series.\n");
}

// The screen goes to a socket that keeps every write apart, so the test sees how the
// transcript was cut into writes, and the problems go to the same socket, as with 2>&1.
class TranscriptWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, screen_), 0);
    // Room for the largest piece as one message.
    const int room = 1 << 20;
    setsockopt(screen_[0], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    fcntl(screen_[1], F_SETFL, O_NONBLOCK);
    ASSERT_EQ(pipe(keys_), 0);
    platform = std::make_unique<TranscriptPlatform>(keys_[0], screen_[0], screen_[0], nullptr);
  }
  void TearDown() override {
    platform.reset();
    for (int fd : {screen_[0], screen_[1], keys_[0], keys_[1]}) close(fd);
  }
  std::vector<std::string> writes() {
    std::vector<std::string> out;
    std::vector<char> buffer(1 << 20);
    for (ssize_t n; (n = recv(screen_[1], buffer.data(), buffer.size(), 0)) > 0;)
      out.emplace_back(buffer.data(), static_cast<std::size_t>(n));
    return out;
  }
  using Writes = std::vector<std::string>;

  int screen_[2] = {-1, -1};
  int keys_[2] = {-1, -1};
  std::unique_ptr<TranscriptPlatform> platform;
};

TEST_F(TranscriptWrites, WhatWasPrintedGoesOutWholeWhereverTheGameWaitsOrEnds) {
  std::string board;
  for (int i = 1; i <= 40; ++i) {
    platform->screen_print("A1= X01", i % 7 == 0);
    board += i % 7 == 0 ? "A1= X01\n" : "A1= X01";
  }
  EXPECT_EQ(writes(), Writes{});
  platform->screen_print("? ", false);
  ASSERT_EQ(write(keys_[1], "7\n", 2), 2);
  EXPECT_EQ(platform->read_entry(EntryPurpose::menu_choice), "7");
  EXPECT_EQ(writes(), Writes{board + "? "});  // before the key was taken

  platform->screen_print("THINKING", true);
  platform->flush_screen();  // the pause before a move
  EXPECT_EQ(writes(), Writes{"7\nTHINKING\n"});

  platform->screen_print("before the problem", true);
  platform->report_problem("cannot write LASTGAMESSAVED.TXT");
  EXPECT_EQ(writes(), (Writes{"before the problem\n", "cannot write LASTGAMESSAVED.TXT\n"}));

  // A long stretch without any wait still goes out on its way, not all at the end.
  const std::string row(79, 'r');
  for (int i = 0; i < 1000; ++i) platform->screen_print(row, true);
  EXPECT_FALSE(writes().empty());
  platform->flush_screen();
  writes();

  platform->screen_print("halted", false);
  EXPECT_THROW(platform->program_halt(), ProgramExit);
  EXPECT_EQ(writes(), Writes{"halted"});

  platform->screen_print("at the end", false);
  platform.reset();
  EXPECT_EQ(writes(), Writes{"at the end"});
}

class TranscriptWithSignals : public Transcript {
 protected:
  // Before the watcher starts: a test run as a background job may have inherited ignored
  // close signals, which the watcher would leave ignored.
  struct CloseSignalsDefault {
    CloseSignalsDefault() {
      for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(number, SIG_DFL);
    }
  } defaults_;
  StopSignals* signals_for_test() override { return &signals; }
  void wait_for_requests(int count) {
    for (int i = 0; i < 500 && signals.requests() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(signals.requests(), count);
  }
  StopSignals signals;
};

TEST_F(TranscriptWithSignals, AVanishedReaderEndsTheSessionInsteadOfKillingTheProgram) {
  close(out_[0]);
  out_[0] = -1;
  platform->screen_print("nobody reads this", true);
  platform->screen_print("nor this", true);
  platform->flush_screen();
  EXPECT_TRUE(platform->stop_requested());
  type("typed\n");
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "");
}

// The first request ends the game at its next poll point, between two moves, as well as
// at its next question.
TEST_F(TranscriptWithSignals, TerminateEndsTheSessionAndAsksForTheHaltAtOnce) {
  EXPECT_FALSE(platform->stop_requested());
  EXPECT_FALSE(platform->halt_requested());
  kill(getpid(), SIGTERM);
  wait_for_requests(1);
  EXPECT_TRUE(platform->stop_requested());
  EXPECT_TRUE(platform->halt_requested());
}

// The game thread shows what it printed once it sees a close request, so a reader that
// stops the program sees everything up to that point.
TEST_F(TranscriptWithSignals, ACloseRequestShowsWhatWasPrinted) {
  platform->screen_print("the status line", true);
  kill(getpid(), SIGTERM);
  wait_for_requests(1);
  EXPECT_EQ(output(), "");
  EXPECT_TRUE(platform->halt_requested());  // the look between two steps
  EXPECT_EQ(output(), "the status line\n");
}

// A first request that comes while the screen waits for a reader that still reads lets
// it out whole: only an insisting one gives up what is left of it.
TEST_F(TranscriptWithSignals, AFirstCloseRequestLetsTheScreenOutWholeToAReaderThatReads) {
  const std::string row(79, 'r');
  constexpr std::size_t kRows = 3000;  // far more than the pipe holds
  const int capacity = fcntl(out_[0], F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  std::atomic<bool> printed{false};
  std::string shown;
  std::thread reader([&] {
    // Once the pipe is full the game thread waits for room, where the request reaches it.
    int waiting = 0;
    for (int i = 0; i < 10000 && waiting < capacity; ++i) {
      ioctl(out_[0], FIONREAD, &waiting);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 10000 && signals.requests() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (;;) {
      const bool done = printed.load();
      const std::string more = output();
      shown += more;
      if (done && more.empty()) return;
      if (more.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  for (std::size_t i = 0; i < kRows; ++i) platform->screen_print(row, true);
  platform->flush_screen();
  printed.store(true);
  reader.join();
  EXPECT_EQ(signals.requests(), 1);
  EXPECT_EQ(shown.size(), kRows * (row.size() + 1));
}

TEST_F(TranscriptWithSignals, AHangUpAsksForTheHaltAtOnce) {
  kill(getpid(), SIGHUP);
  wait_for_requests(1);
  EXPECT_TRUE(platform->stop_requested());
  EXPECT_TRUE(platform->halt_requested());
}

TEST_F(TranscriptWithSignals, AnInterruptWakesAWaitingInput) {
  alarm(20);  // a wait that never ends fails the test instead of hanging it
  std::thread interrupter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGINT);
  });
  EXPECT_EQ(platform->read_entry(EntryPurpose::answer), "");
  interrupter.join();
  alarm(0);
  EXPECT_TRUE(platform->stop_requested());
}

TEST_F(TranscriptWithSignals, AResizeIsNoCloseRequest) {
  kill(getpid(), SIGWINCH);
  for (int i = 0; i < 500 && !signals.take_resize(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(signals.requests(), 0);
  EXPECT_FALSE(platform->stop_requested());
}

// A screen that cannot be written ends the session. A reader gone from the pipe or a
// terminal that is gone lose the display: the game must halt without waiting for its next
// question, with SIGPIPE's or a hang-up's status. Any other failure ends as an input that
// ran out.
TEST(TranscriptScreenLost, TheWayTheWriteFailsDecidesTheHaltAndItsStatus) {
  StopSignals signals;  // the write to a pipe nobody reads must fail, not kill the test
  struct Case {
    const char* name;
    std::function<int()> open_screen;  // a descriptor whose writes fail
    bool display_lost;
    int exit_code;
  };
  const Case cases[]{
      {"pipe without reader",
       [] {
         int ends[2];
         if (pipe(ends) != 0) return -1;
         close(ends[0]);
         return ends[1];
       },
       true, 128 + SIGPIPE},
      {"terminal that hung up",
       [] {
         const int controller = posix_openpt(O_RDWR | O_NOCTTY);
         if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) return -1;
         const int terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
         close(controller);
         return terminal;
       },
       true, 128 + SIGHUP},
      {"full device", [] { return open("/dev/full", O_WRONLY); }, false, 1},
  };
  for (const Case& c : cases) {
    const int screen = c.open_screen();
    ASSERT_GE(screen, 0) << c.name;
    const int keys = open("/dev/null", O_RDONLY);
    TranscriptPlatform platform(keys, screen, STDERR_FILENO, &signals);
    platform.screen_print("nobody sees this", true);
    platform.flush_screen();
    EXPECT_TRUE(platform.stop_requested()) << c.name;
    EXPECT_EQ(platform.halt_requested(), c.display_lost) << c.name;
    try {
      platform.program_halt();
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.exit_code, c.exit_code) << c.name;
    }
    close(keys);
    close(screen);
  }
}

}  // namespace
}  // namespace zantrix
