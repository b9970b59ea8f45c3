// Drives the built program through pipes, as a script would, from a fresh temporary copy.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace zantrix {
namespace {

using testing_support::TempFolder;
using Clock = std::chrono::steady_clock;

struct RunResult {
  std::string output;
  std::string errors;
  int exit_code = -1;  // 128 + signal when killed by one
  bool timed_out = false;
};

// Runs the program copied into `program_folder`, started from `start_folder`, with
// `input` on stdin. With keep_input_open the input stays open; `signal_number` (when not
// 0) is sent once the output shows `signal_when`.
class Program {
 public:
  Program() {
    std::filesystem::copy_file(ZANTRIX_EXECUTABLE, program_folder.path() / "zantrix");
    std::filesystem::permissions(program_folder.path() / "zantrix", std::filesystem::perms::owner_all);
  }

  RunResult run(const std::string& input, bool keep_input_open = false, int signal_number = 0,
                const std::string& signal_when = {}) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const std::string path = (program_folder.path() / "zantrix").string();
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(start_folder.path().c_str()) != 0) _exit(120);
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
      execl(path.c_str(), "zantrix", static_cast<char*>(nullptr));
      _exit(121);
    }
    for (int fd : {in[0], out[1], err[1]}) close(fd);
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
      ADD_FAILURE() << "input not written";
    }
    if (!keep_input_open) close(in[1]);

    RunResult result;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    bool signalled = signal_number == 0;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.output, &result.errors};
    int open_streams = 2;
    while (open_streams > 0) {
      if (Clock::now() > deadline) {
        result.timed_out = true;
        kill(child, SIGKILL);
        break;
      }
      if (!signalled && result.output.find(signal_when) != std::string::npos) {
        kill(child, signal_number);
        signalled = true;
      }
      if (poll(fds, 2, 20) <= 0) continue;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          sinks[i]->append(buffer, static_cast<std::size_t>(n));
        } else {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open_streams;
        }
      }
    }
    for (const pollfd& f : fds)
      if (f.fd >= 0) close(f.fd);
    if (keep_input_open) close(in[1]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
  }

  TempFolder program_folder;
  TempFolder start_folder;
};

// The screens of a transcript, split at every form feed, each as its rows.
std::vector<std::vector<std::string>> screens(const std::string& output) {
  std::vector<std::vector<std::string>> out;
  std::size_t start = 0;
  for (;;) {
    const auto clear = output.find('\f', start);
    std::istringstream text(output.substr(start, clear == std::string::npos ? std::string::npos : clear - start));
    std::vector<std::string> rows;
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    out.push_back(rows);
    if (clear == std::string::npos) return out;
    start = clear + 1;
  }
}

void expect_rows_fit_the_screen(const std::string& output) {
  std::istringstream rows(output);
  for (std::string row; std::getline(rows, row);) {
    for (const std::string& piece : {row.substr(0, row.find('\f')), row.substr(row.rfind('\f') + 1)})
      EXPECT_LE(piece.size(), 80u) << piece;
  }
}

// Only the executable itself and the game's own files, named without a path, may appear
// beside it; the folder it was started from stays empty.
void expect_files_only_in_program_folder(const Program& program) {
  const std::set<std::string> allowed{"zantrix", "ZNTRXB7X6DATA1.TXT", "ZNTRXB7X6DATA2.TXT", "LASTGAMESSAVED.TXT",
                                      "LASTBOARDSSAVED.TXT"};
  for (const std::string& name : program.program_folder.names()) EXPECT_EQ(allowed.count(name), 1u) << name;
  EXPECT_TRUE(program.start_folder.names().empty());
}

TEST(EndToEnd, AHumanGameThroughAPipeEndsWithThePressAnyKeyScreen) {
  Program program;
  // Start, 1 game, play speed 1, human against human, O first, O wins in column A, quit,
  // then the key for "Press any key to continue".
  const RunResult run = program.run("\r\n1\n1\n4\nO\nA1\nB1\nA2\nB2\nA3\nB3\na4\nq\nk");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output.find("\x1b"), std::string::npos);  // no terminal control in a transcript
  expect_rows_fit_the_screen(run.output);

  const auto shown = screens(run.output);
  ASSERT_GE(shown.size(), 3u);
  // Nothing before the first clear; then the banner with the start prompt on row 26.
  EXPECT_TRUE(shown[0].empty());
  ASSERT_GE(shown[1].size(), 26u);
  EXPECT_EQ(shown[1][2], std::string(10, ' ') + "QJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJ");
  EXPECT_EQ(shown[1][25], " PRESS (ENTER) TO START PROGRAM! ? ");
  // The last screen: the final board, the summary below it, the end prompt on row 30.
  const std::vector<std::string>& last = shown.back();
  ASSERT_EQ(last.size(), 30u);
  EXPECT_EQ(last[20], "          WINS(O) = 1   WINS(X) = 0   DRAWS = 0   GAMES = 1 ");
  EXPECT_EQ(last[21].substr(0, 54), "          LAST MOVE = (A4O07)  LAST RESULT = (O)WIN!  ");
  EXPECT_EQ(last[22], "          PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ? q");
  EXPECT_EQ(last[29], "Press any key to continue");
  EXPECT_EQ(run.output.substr(run.output.size() - 26), "\nPress any key to continue");
  expect_files_only_in_program_folder(program);
  // The game log reached the folder beside the program: a CR LF line per move and the
  // closing line of dashes.
  const std::string log = program.program_folder.read("LASTGAMESSAVED.TXT");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = log.find('\n', at)) != std::string::npos; ++at, ++lines) EXPECT_EQ(log[at - 1], '\r');
  EXPECT_EQ(lines, 8u);
  EXPECT_TRUE(program.program_folder.names().count("LASTBOARDSSAVED.TXT"));
}

TEST(EndToEnd, InputThatRunsOutStopsTheProgramAtOnce) {
  Program program;
  for (const std::string& input : {std::string(), std::string("\n"), std::string("\n5")}) {
    const auto started = Clock::now();
    const RunResult run = program.run(input);
    ASSERT_FALSE(run.timed_out) << input;
    EXPECT_EQ(run.exit_code, 0) << input;
    EXPECT_EQ(run.output.find("Press any key to continue"), std::string::npos) << input;
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5)) << input;
  }
  expect_files_only_in_program_folder(program);
}

TEST(EndToEnd, ASignalWhileTheProgramWaitsForInputEndsIt) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    Program program;
    const RunResult run = program.run("\n", true, signal_number, " ENTER HOW MANY GAMES TO PLAY ? ");
    ASSERT_FALSE(run.timed_out) << signal_number;
    EXPECT_EQ(run.exit_code, 0) << signal_number;
    EXPECT_EQ(run.output.substr(run.output.size() - 32), " ENTER HOW MANY GAMES TO PLAY ? ") << signal_number;
  }
}

TEST(EndToEnd, AVanishedReaderDoesNotKillTheProgram) {
  Program program;
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);  // nobody will ever read the screen
  const std::string path = (program.program_folder.path() / "zantrix").string();
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[1]}) close(fd);
    execl(path.c_str(), "zantrix", static_cast<char*>(nullptr));
    _exit(121);
  }
  close(in[0]);
  close(out[1]);
  // The input stays open: only the lost output can end the program.
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 1000 && done == 0; ++i) {
    done = waitpid(child, &status, WNOHANG);
    if (done == 0) usleep(10000);
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(in[1]);
  ASSERT_NE(done, 0) << "the program kept waiting for input";
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zantrix
