// Drives the built program through pipes, as a script would, from a fresh temporary copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_questions.hpp"
#include "support/program_runner.hpp"
#include "support/stop_signal_cases.hpp"

namespace zantrix {
namespace {

using testing_support::Program;
using testing_support::RunResult;
using testing_support::screens;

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

// Links under the logs' names, one to a file elsewhere and one to nothing: the file keeps
// its bytes, nothing is created outside the program's folder, the game plays as usual, and
// the error output names each link once.
TEST(EndToEnd, LinksUnderTheLogsNamesAreNeverFollowed) {
  Program program;
  testing_support::TempFolder outside;
  outside.write("PRECIOUS.TXT", "keep me\r\n");
  const std::filesystem::path game_log = program.program_folder.path() / "LASTGAMESSAVED.TXT";
  const std::filesystem::path board_log = program.program_folder.path() / "LASTBOARDSSAVED.TXT";
  std::filesystem::create_symlink(outside.file("PRECIOUS.TXT"), game_log);
  std::filesystem::create_symlink(outside.file("CREATED.TXT"), board_log);
  const RunResult run = program.run("\r\n1\n1\n4\nO\nA1\nB1\nA2\nB2\nA3\nB3\na4\nq\nk");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(screens(run.output).back()[29], "Press any key to continue");
  EXPECT_EQ(outside.read("PRECIOUS.TXT"), "keep me\r\n");
  EXPECT_EQ(outside.names(), std::set<std::string>{"PRECIOUS.TXT"});
  EXPECT_TRUE(std::filesystem::is_symlink(game_log));
  EXPECT_TRUE(std::filesystem::is_symlink(board_log));
  EXPECT_EQ(run.errors,
            "LASTGAMESSAVED.TXT is a symbolic link, which the game never follows; the game goes on without it.\n"
            "LASTBOARDSSAVED.TXT is a symbolic link, which the game never follows; the game goes on without it.\n");
  expect_files_only_in_program_folder(program);
}

// A folder under the X learned-data file's name reads as a file without records, with
// nothing told, but cannot be written: the error output tells the first won game it lost
// in each series, and at the series' end how many more it lost.
TEST(EndToEnd, AFolderUnderALearnedFileNameReadsAsEmptyAndItsLostWritesAreCounted) {
  Program program;
  std::filesystem::create_directory(program.program_folder.path() / "ZNTRXB7X6DATA1.TXT");
  // Two series: X wins both games of the first (O opens the second) and the one of the
  // second.
  const std::string x_wins = "A1\nB1\nA2\nB2\nA3\nB3\nA4\n";
  const std::string x_wins_after_o = "B1\nA1\nB2\nA2\nG1\nA3\nG2\nA4\n";
  const RunResult run = program.run("\n2\n1\n4\nX\n" + x_wins + x_wins_after_o + "\n\n1\n1\n4\nX\n" + x_wins + "q\nk");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);
  const std::string lost =
      "Could not append the won game to ZNTRXB7X6DATA1.TXT; ZNTRXB7X6DATA2.TXT was left unchanged.\n";
  EXPECT_EQ(run.errors, lost + "1 more write to ZNTRXB7X6DATA1.TXT failed in this series.\n" + lost);
  const std::vector<std::string> last = screens(run.output).back();
  ASSERT_EQ(last.size(), 30u);
  EXPECT_EQ(last[21], "          LAST MOVE = (A4X07)  LAST RESULT = (X)WIN!  LEARN(TT) = 0 ");
  EXPECT_FALSE(program.program_folder.names().count("ZNTRXB7X6DATA2.TXT"));
}

// The end prompt's key belongs to the chosen end: an input that runs out before it is a
// halt like one that runs out at any question.
TEST(EndToEnd, OnlyTheKeyOfTheEndPromptEndsTheProgramWithSuccess) {
  const std::string game = "\r\n1\n1\n4\nO\nA1\nB1\nA2\nB2\nA3\nB3\na4\nq";
  // The line feed of a CR LF that answered Q is no key of its own.
  const std::pair<std::string, int> cases[]{{game + "\nk", 0}, {game + "\n", 1}, {game + "\r\n", 1}};
  for (const auto& [input, exit_code] : cases) {
    Program program;
    const RunResult run = program.run(input);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, exit_code) << input;
    EXPECT_EQ(run.output.substr(run.output.size() - 26), "\nPress any key to continue");
  }
}

TEST(EndToEnd, InputThatRunsOutStopsTheProgramAtOnce) {
  Program program;
  for (const std::string& input : {std::string(), std::string("\n"), std::string("\n5")}) {
    const RunResult run = program.run(input);
    ASSERT_FALSE(run.timed_out) << input;
    EXPECT_EQ(run.exit_code, 1) << input;
    EXPECT_EQ(run.output.find("Press any key to continue"), std::string::npos) << input;
  }
  expect_files_only_in_program_folder(program);
}

// A closed standard input must not lend its number to a descriptor the program makes for
// itself, or the program would wait for keys from that one.
TEST(EndToEnd, AClosedInputStopsTheProgramAsInputThatRanOut) {
  Program program;
  program.input_closed = true;
  const RunResult run = program.run("");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 1);
  const std::string prompt = " PRESS (ENTER) TO START PROGRAM! ? ";
  ASSERT_GE(run.output.size(), prompt.size());
  EXPECT_EQ(run.output.substr(run.output.size() - prompt.size()), prompt);
}

// Nor a closed error output: a file or descriptor the program opens would take its number
// and receive the error messages.
TEST(EndToEnd, AClosedErrorOutputIsStoodInForByDevNull) {
  Program program;
  program.error_closed = true;
  std::string error_output;
  program.look_before_action = [&](pid_t pid) {
    std::error_code error;
    error_output = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/2", error).string();
  };
  const RunResult run = program.run("\n", true, SIGTERM, " ENTER HOW MANY GAMES TO PLAY ? ");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 128 + SIGTERM);
  EXPECT_EQ(error_output, "/dev/null");
}

TEST(EndToEnd, ASignalWhileTheProgramWaitsForInputEndsIt) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    Program program;
    const RunResult run = program.run("\n", true, signal_number, " ENTER HOW MANY GAMES TO PLAY ? ");
    ASSERT_FALSE(run.timed_out) << signal_number;
    EXPECT_EQ(run.exit_code, 128 + signal_number) << signal_number;
    EXPECT_EQ(run.output.substr(run.output.size() - 32), " ENTER HOW MANY GAMES TO PLAY ? ") << signal_number;
  }
}

// At the largest play speed the computer's pause before a move would outlast any operator:
// a second close request must end it there, with nothing ever asked.
TEST(EndToEnd, ASecondCloseRequestEndsTheLongestPause) {
  struct Case {
    int first;
    int second;
    int exit_code;
  };
  // The first request ended the session, so its signal is the one the status names.
  const Case cases[]{{SIGINT, SIGINT, 130}, {SIGTERM, SIGTERM, 143}, {SIGTERM, SIGINT, 143}};
  for (const Case& c : cases) {
    Program program;
    const RunResult run =
        program.run_with("\n1\n9223372036854775807\n2\n\n", true, {{"THINKING!", c.first}, {"", c.second}});
    ASSERT_FALSE(run.timed_out) << c.first << " " << c.second;
    EXPECT_EQ(run.exit_code, c.exit_code) << c.first << " " << c.second;
    EXPECT_EQ(run.errors, "");
  }
}

// One close request during a long piped series ends it between two moves, with its
// signal's status: the game never plays on to the series' end, whose summary's question
// would take the request as well. The logs keep whole lines.
TEST(EndToEnd, OneCloseRequestEndsALongComputerSeries) {
  for (const int number : {SIGTERM, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(number);
    Program program;
    const RunResult run = program.run("\n99999\n1\n2\n\n", true, number, "THINKING!");
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 128 + number);
    EXPECT_EQ(run.output.find(testing_support::kNewSeriesQuestion), std::string::npos) << "played to the summary";
    EXPECT_EQ(run.errors, "");
    for (const char* name : {"LASTGAMESSAVED.TXT", "LASTBOARDSSAVED.TXT"}) {
      std::ifstream in(program.program_folder.path() / name, std::ios::binary);
      const std::string log(std::istreambuf_iterator<char>(in), {});
      EXPECT_TRUE(log.empty() || log.ends_with("\n")) << name;
    }
  }
}

// A reader that keeps the screen open but takes nothing more leaves the program waiting
// for room to write; the operator's second close request must end that wait too.
TEST(EndToEnd, ASecondCloseRequestEndsAWaitForAReaderThatTakesNothing) {
  Program program;
  testing_support::Action stall;
  stall.when = "THINKING!";
  stall.stall_output = true;
  const RunResult run = program.run_with("\n1000000\n1\n2\n\n", true, {stall, {"", SIGINT}, {"", SIGINT}});
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 128 + SIGINT);
  EXPECT_EQ(run.errors, "");
}

// A close signal that was ignored when the program started (nohup, a shell's background
// job) stays ignored: the series goes on to its chosen end. Not ignored, it stops the game.
TEST(EndToEnd, ACloseSignalIgnoredAtTheStartStaysIgnored) {
  const std::string game = "\r\n1\n1\n4\nO\nA1\nB1\nA2\nB2\nA3\nB3\na4\n";
  struct Case {
    int signal_number;
    bool ignored;
    int exit_code;
  };
  const Case cases[]{{SIGHUP, true, 0}, {SIGINT, true, 0}, {SIGHUP, false, 128 + SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal_number) + (c.ignored ? " ignored" : ""));
    Program program;
    if (c.ignored) program.ignored_signals = {c.signal_number};
    testing_support::Action signal{"FOR A NEW GAME OR (Q) TO QUIT! ? ", c.signal_number};
    testing_support::Action quit;
    quit.keys = "q\nk";
    const RunResult run = program.run_with(game, true, {signal, quit});
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.output.ends_with("\nPress any key to continue"), c.ignored);
  }
}

// An error output that nobody reads (a pipe that filled) holds the program in its first
// problem line, here for the game log it cannot empty: a second close request, or a
// hang-up, ends it all the same, with the first signal's status.
TEST(EndToEnd, ASecondCloseRequestEndsAWaitForAnErrorOutputNobodyReads) {
  for (const testing_support::StopSignals& c : testing_support::kStopsOfAHeldProgram) {
    SCOPED_TRACE(testing::PrintToString(c.signals));
    Program program;
    program.error_output_full = true;
    std::filesystem::create_directory(program.program_folder.path() / "LASTGAMESSAVED.TXT");
    std::vector<testing_support::Action> actions;
    // The screen goes out before the problem line that then waits.
    for (const int number : c.signals) actions.push_back({actions.empty() ? "DEFAULT 123456789 ? 1\n" : "", number});
    const RunResult run = program.run_with("\n1\n1\n", true, actions);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, c.exit_code);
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
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE);
}

}  // namespace
}  // namespace zantrix
