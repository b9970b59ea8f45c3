#pragma once
// Runs the built program through pipes, as a script would, from a fresh temporary copy.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace zantrix::testing_support {

using Clock = std::chrono::steady_clock;

struct RunResult {
  std::string output;
  std::string errors;
  int exit_code = -1;  // 128 + signal when killed by one
  bool timed_out = false;
};

// What a test does to the running program, in order, each once the output shows `when`
// (at once when `when` is empty): send a signal, stop reading the screen so that the
// program's next write to it fails, or stop reading it but keep it open, and go on once the
// program is stuck because the pipe is full; then type `keys` on the kept-open input.
struct Action {
  std::string when;
  int signal_number = 0;
  bool close_output = false;
  bool stall_output = false;
  std::string keys = {};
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
    std::vector<Action> actions;
    if (signal_number != 0) actions.push_back({signal_when, signal_number, false});
    return run_with(input, keep_input_open, actions);
  }

  RunResult run_with(const std::string& input, bool keep_input_open, const std::vector<Action>& actions) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const std::string path = (program_folder.path() / "zantrix").string();
    if (error_output_full) fill_pipe(err[1]);
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(start_folder.path().c_str()) != 0) _exit(120);
      for (const int number : ignored_signals) signal(number, SIG_IGN);
      if (input_closed)
        close(0);
      else
        dup2(in[0], 0);
      dup2(out[1], 1);
      if (error_closed)
        close(2);
      else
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
    std::size_t next_action = 0;
    int stalled_output = -1;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.output, &result.errors};
    int open_streams = 2;
    if (error_output_full) {
      // Kept open and never read.
      fds[1].fd = -1;
      --open_streams;
    }
    while (open_streams > 0) {
      if (Clock::now() > deadline) {
        result.timed_out = true;
        kill(child, SIGKILL);
        break;
      }
      if (next_action < actions.size() && result.output.find(actions[next_action].when) != std::string::npos) {
        const Action& action = actions[next_action++];
        if (look_before_action) look_before_action(child);
        if (action.signal_number != 0) {
          kill(child, action.signal_number);
          // Two signals of one kind that arrive together count as one: let this one land.
          if (next_action < actions.size()) usleep(200000);
        }
        if (action.close_output && fds[0].fd >= 0) {
          close(fds[0].fd);
          fds[0].fd = -1;
          --open_streams;
        }
        if (action.stall_output && fds[0].fd >= 0) {
          stalled_output = fds[0].fd;
          fds[0].fd = -1;
          --open_streams;
          // Stuck once what waits in the pipe stops growing for a while.
          for (int unread = -1, steady = 0; steady < 5 && Clock::now() < deadline; usleep(50000)) {
            int now = 0;
            ioctl(stalled_output, FIONREAD, &now);
            steady = now == unread && now > 0 ? steady + 1 : 0;
            unread = now;
          }
        }
        if (!action.keys.empty() &&
            write(in[1], action.keys.data(), action.keys.size()) != static_cast<ssize_t>(action.keys.size()))
          ADD_FAILURE() << "keys not written";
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
    if (stalled_output >= 0) close(stalled_output);
    if (error_output_full) close(err[0]);
    if (keep_input_open) close(in[1]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
  }

  TempFolder program_folder;
  TempFolder start_folder;
  // Starts the program with its standard input closed instead of on the input pipe.
  bool input_closed = false;
  // Starts the program with its error output closed instead of on the errors pipe.
  bool error_closed = false;
  // Given the program's process id before each action, to look at the program from outside.
  std::function<void(pid_t)> look_before_action;
  // Signals the program starts with ignored, as nohup or a shell's background job does.
  std::vector<int> ignored_signals;
  // The error output is a pipe that is full before the start and that nobody reads: the
  // program's first problem line waits for good.
  bool error_output_full = false;

 private:
  static void fill_pipe(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'e');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // A single byte more where the last block found no room.
    while (write(fd, "e", 1) > 0) {
    }
    fcntl(fd, F_SETFL, flags);
  }
};

// The screens of a transcript, split at every form feed, each as its rows.
inline std::vector<std::vector<std::string>> screens(const std::string& output) {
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

}  // namespace zantrix::testing_support
