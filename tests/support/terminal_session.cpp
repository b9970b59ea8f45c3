#include "support/terminal_session.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

extern char** environ;

namespace zantrix::testing_support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(20);

int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

// What a VT100 shows, from the control sequences its description lets ncurses send:
// cursor moves and addressing, erasing, the scrolling region, index and reverse index, and
// saved cursors. Attributes, modes and character sets change no text and are passed over.
class ScreenModel {
 public:
  ScreenModel(int rows, int columns)
      : height_(rows),
        width_(columns),
        rows_(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' ')) {}

  // As a terminal whose window changes size: the text stays at the top left, cut or
  // widened with blanks.
  void resize(int rows, int columns) {
    ScreenModel resized(rows, columns);
    for (std::size_t r = 0; r < std::min(rows_.size(), resized.rows_.size()); ++r)
      resized.rows_[r].replace(0, std::min(rows_[r].size(), resized.rows_[r].size()), rows_[r], 0,
                               std::min(rows_[r].size(), resized.rows_[r].size()));
    resized.move_to(row_, column_);
    *this = resized;
  }

  void feed(std::string_view bytes) {
    for (const char byte : bytes) take(byte);
  }

  std::string text() const {
    std::string out;
    for (const std::string& row : rows_) out += row + "\n";
    return out;
  }

 private:
  void take(char byte) {
    switch (state_) {
      case State::ground:
        return plain(byte);
      case State::escape:
        state_ = State::ground;
        if (byte == '[') {
          state_ = State::control;
          parameters_.clear();
        } else if (byte == '(' || byte == ')') {
          state_ = State::charset;
        } else if (byte == '7') {
          saved_row_ = row_;
          saved_column_ = column_;
        } else if (byte == '8') {
          move_to(saved_row_, saved_column_);
        } else if (byte == 'D') {
          index();
        } else if (byte == 'E') {
          column_ = 0;
          index();
        } else if (byte == 'M') {
          reverse_index();
        } else if (byte == 'c') {
          *this = ScreenModel(height_, width_);
        }
        return;
      case State::charset:
        state_ = State::ground;
        return;
      case State::control:
        if ((byte >= '0' && byte <= '9') || byte == ';' || byte == '?') {
          parameters_ += byte;
          return;
        }
        state_ = State::ground;
        return control(byte);
    }
  }

  void plain(char byte) {
    if (byte == '\x1b') {
      state_ = State::escape;
    } else if (byte == '\r') {
      move_to(row_, 0);
    } else if (byte == '\n') {
      wrap_pending_ = false;
      index();
    } else if (byte == '\b') {
      move_to(row_, column_ - 1);
    } else if (byte == '\t') {
      move_to(row_, std::min(width_ - 1, (column_ / 8 + 1) * 8));
    } else if (byte >= ' ' && byte <= '~') {
      // Automatic margins that wrap only at the next character, as on a VT100.
      if (wrap_pending_) {
        column_ = 0;
        index();
        wrap_pending_ = false;
      }
      rows_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = byte;
      if (column_ == width_ - 1)
        wrap_pending_ = true;
      else
        ++column_;
    }
  }

  // The numbers of a control sequence, with `fallback` for each one missing or 0.
  std::vector<int> numbers(std::size_t count, int fallback) const {
    std::vector<int> out;
    std::string_view rest = parameters_;
    if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t end = std::min(rest.find(';'), rest.size());
      int n = 0;
      for (const char c : rest.substr(0, end)) n = n * 10 + (c - '0');
      out.push_back(n == 0 ? fallback : n);
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return out;
  }

  void control(char final) {
    if (!parameters_.empty() && parameters_.front() == '?') return;  // private modes
    const int n = numbers(1, 1)[0];
    switch (final) {
      case 'A':
        return move_to(row_ - n, column_);
      case 'B':
        return move_to(row_ + n, column_);
      case 'C':
        return move_to(row_, column_ + n);
      case 'D':
        return move_to(row_, column_ - n);
      case 'H':
      case 'f': {
        const std::vector<int> at = numbers(2, 1);
        return move_to(at[0] - 1, at[1] - 1);
      }
      case 'J':
        return erase_display(numbers(1, 0)[0]);
      case 'K':
        return erase_line(numbers(1, 0)[0]);
      case 'r': {
        const std::vector<int> region = numbers(2, 0);
        top_ = region[0] == 0 ? 0 : region[0] - 1;
        bottom_ = region[1] == 0 ? height_ - 1 : region[1] - 1;
        return move_to(0, 0);
      }
      default:
        return;  // attributes, modes, tab stops, printer and reports
    }
  }

  void move_to(int row, int column) {
    wrap_pending_ = false;
    row_ = std::clamp(row, 0, height_ - 1);
    column_ = std::clamp(column, 0, width_ - 1);
  }

  void erase_line(int how) {
    std::string& row = rows_[static_cast<std::size_t>(row_)];
    const auto at = static_cast<std::size_t>(column_);
    if (how == 0) row.replace(at, row.size() - at, row.size() - at, ' ');
    if (how == 1) row.replace(0, at + 1, at + 1, ' ');
    if (how == 2) row.assign(static_cast<std::size_t>(width_), ' ');
  }

  void erase_display(int how) {
    erase_line(how);
    for (int r = 0; r < height_; ++r) {
      if ((how == 0 && r > row_) || (how == 1 && r < row_) || how == 2)
        rows_[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(width_), ' ');
    }
  }

  void index() {
    if (row_ != bottom_) {
      row_ = std::min(row_ + 1, height_ - 1);
      return;
    }
    rows_.erase(rows_.begin() + top_);
    rows_.insert(rows_.begin() + bottom_, std::string(static_cast<std::size_t>(width_), ' '));
  }

  void reverse_index() {
    if (row_ != top_) {
      row_ = std::max(row_ - 1, 0);
      return;
    }
    rows_.erase(rows_.begin() + bottom_);
    rows_.insert(rows_.begin() + top_, std::string(static_cast<std::size_t>(width_), ' '));
  }

  enum class State { ground, escape, charset, control };

  int height_;
  int width_;
  std::vector<std::string> rows_;
  State state_ = State::ground;
  std::string parameters_;
  int row_ = 0;
  int column_ = 0;
  int saved_row_ = 0;
  int saved_column_ = 0;
  int top_ = 0;
  int bottom_ = height_ - 1;
  bool wrap_pending_ = false;
};

namespace {

// What the stand-in shell writes once the program stopped: a cleared terminal, as after
// a player's `clear`, and a prompt.
constexpr std::string_view kShellPrompt = "\x1b[H\x1b[Jstand-in shell $ ";

// The signals a job-control shell ignores itself and gives back their defaults in a job.
constexpr int kShellSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGHUP};

void send_all(int fd, const void* data, std::size_t size) {
  const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
  static_cast<void>(sent);
}

// What the test asks of the stand-in shell, one byte each; a kill is followed by the
// signal's number and whether a continue follows it, a byte each.
constexpr char kForeground = 'f';
constexpr char kBackground = 'b';
constexpr char kKill = 'k';
constexpr char kExit = 'x';

void no_action(int) {}

// A stand-in for a job-control shell, in the child that leads the terminal's session:
// starts the program as a foreground job through `start_program`, tells the test its
// process id, and serves its stops (reported as 'S') and the test's commands until it
// ends: fg, bg, `kill %1` (the signal, then SIGCONT when the test asks for it, as a shell
// may send it to a stopped job) and exit (SIGTERM and SIGCONT to the stopped job, as a shell leaving sends them). Ends
// with the program's status, or 0 when it left.
[[noreturn]] void run_job_control_shell(int socket, const std::function<void()>& start_program) {
  for (const int number : kShellSignals) ::signal(number, SIG_IGN);
  const pid_t program = fork();
  if (program < 0) _exit(122);
  if (program == 0) {
    // Both sides set the group and the foreground, so neither waits for the other.
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    for (const int number : kShellSignals) ::signal(number, SIG_DFL);
    start_program();
  }
  setpgid(program, program);
  tcsetpgrp(STDIN_FILENO, program);
  send_all(socket, &program, sizeof program);
  // A change of the program's state interrupts the wait for a command, and only that wait.
  struct sigaction child_changed {};
  child_changed.sa_handler = no_action;
  sigemptyset(&child_changed.sa_mask);
  sigaction(SIGCHLD, &child_changed, nullptr);
  sigset_t child_signal{};
  sigemptyset(&child_signal);
  sigaddset(&child_signal, SIGCHLD);
  sigset_t waiting_mask{};
  sigprocmask(SIG_BLOCK, &child_signal, &waiting_mask);
  sigdelset(&waiting_mask, SIGCHLD);
  for (;;) {
    int status = 0;
    const pid_t changed = waitpid(program, &status, WUNTRACED | WNOHANG);
    if (changed < 0 && errno != EINTR) _exit(124);
    if (changed == program && !WIFSTOPPED(status)) _exit(exit_status(status));
    if (changed == program) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      const ssize_t cleared = write(STDOUT_FILENO, kShellPrompt.data(), kShellPrompt.size());
      static_cast<void>(cleared);
      send_all(socket, "S", 1);
      continue;
    }
    pollfd told{socket, POLLIN, 0};
    if (ppoll(&told, 1, nullptr, &waiting_mask) != 1) continue;
    char command = 0;
    if (read(socket, &command, 1) != 1) _exit(123);  // the test is over
    if (command == kForeground) tcsetpgrp(STDIN_FILENO, program);
    if (command == kKill) {
      char number_and_continue[2] = {};
      if (recv(socket, number_and_continue, 2, MSG_WAITALL) != 2) _exit(123);
      kill(-program, number_and_continue[0]);
      if (number_and_continue[1] == 0) continue;
    }
    if (command == kExit) kill(-program, SIGTERM);
    kill(-program, SIGCONT);
    if (command == kExit) _exit(0);
  }
}

}  // namespace

TerminalSession::TerminalSession(const TerminalSetup& setup)
    : start_(setup.start), screen_(std::make_unique<ScreenModel>(setup.rows, setup.columns)) {
  const std::filesystem::path program = folder_.path() / "zantrix";
  std::filesystem::copy_file(ZANTRIX_EXECUTABLE, program);
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // Everything the child needs is made before the fork. The terminal's size comes from the
  // terminal alone, not from variables left over from the one the tests run on.
  const std::string path = program.string();
  const std::string folder_path = folder_.path().string();
  std::vector<std::string> variables{"TERM=" + setup.terminal_type};
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
    if (name != "TERM" && name != "LINES" && name != "COLUMNS") variables.emplace_back(*variable);
  }
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  int sockets[2] = {-1, -1};
  if (start_ != Start::session_leader && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    ADD_FAILURE() << "no socket to the stand-in shell: " << std::strerror(errno);
    return;
  }
  int piped_keys = -1;
  if (setup.piped_keys) {
    int pipe_ends[2] = {-1, -1};
    // Written and closed before the fork, so that no stand-in shell holds the pipe open and
    // the program sees its end; the keys fit in a pipe's buffer.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0 || write(pipe_ends[1], setup.piped_keys->data(), setup.piped_keys->size()) !=
                                                static_cast<ssize_t>(setup.piped_keys->size())) {
      ADD_FAILURE() << "no pipe of keys: " << std::strerror(errno);
      return;
    }
    close(pipe_ends[1]);
    piped_keys = pipe_ends[0];
  }
  const std::function<void()> start_program = [&] {
    if (piped_keys >= 0 && dup2(piped_keys, STDIN_FILENO) != STDIN_FILENO) _exit(119);
    execle(path.c_str(), "zantrix", static_cast<char*>(nullptr), environment.data());
    _exit(121);
  };

  winsize size{};
  size.ws_row = static_cast<unsigned short>(setup.rows);
  size.ws_col = static_cast<unsigned short>(setup.columns);
  // A session of its own, with the terminal as its controlling one.
  child_ = forkpty(&terminal_, nullptr, nullptr, &size);
  if (child_ == 0) {
    // As a job-control shell starts a job in the foreground, whatever ignored these in the
    // test run's own start (a background job of a shell without job control).
    for (const int number : {SIGINT, SIGQUIT, SIGTSTP}) ::signal(number, SIG_DFL);
    if (chdir(folder_path.c_str()) != 0) _exit(120);
    if (start_ == Start::as_a_job) run_job_control_shell(sockets[1], start_program);
    if (start_ == Start::behind_a_leader) {
      const pid_t program_id = fork();
      if (program_id < 0) _exit(122);
      if (program_id > 0) {
        ::signal(SIGHUP, SIG_IGN);
        send_all(sockets[1], &program_id, sizeof program_id);
        int status = 0;
        while (waitpid(program_id, &status, 0) < 0 && errno == EINTR) {
        }
        _exit(exit_status(status));
      }
    }
    start_program();
  }
  if (child_ < 0) ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
  if (piped_keys >= 0) close(piped_keys);
  program_ = child_;
  if (sockets[1] >= 0) close(sockets[1]);
  shell_ = sockets[0];
  if (child_ > 0 && shell_ >= 0) {
    pollfd told{shell_, POLLIN, 0};
    pid_t program_id = -1;
    if (poll(&told, 1, static_cast<int>(std::chrono::milliseconds(kDeadline).count())) == 1 &&
        recv(shell_, &program_id, sizeof program_id, MSG_WAITALL) == static_cast<ssize_t>(sizeof program_id))
      program_ = program_id;
    else
      ADD_FAILURE() << "the stand-in shell did not tell the program's id";
  }
}

TerminalSession::~TerminalSession() {
  if (child_ > 0 && !exit_code_) {
    // A job has a process group of its own; otherwise the leader and the program share one.
    if (program_ > 0 && program_ != child_) kill(-program_, SIGKILL);
    kill(-child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (shell_ >= 0) close(shell_);
  if (terminal_ >= 0) close(terminal_);
}

void TerminalSession::type(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = write(terminal_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ADD_FAILURE() << "the terminal takes no keys";
      return;
    }
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool TerminalSession::shows(const std::string& text) {
  return comes_true([this, &text] { return screen_->text().find(text) != std::string::npos; });
}

bool TerminalSession::comes_true(const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + kDeadline;
  while (!condition()) {
    if (Clock::now() > deadline || closed_) return false;
    // Looked at again at least every 50 ms, for a condition outside the terminal.
    read_some(std::min(milliseconds_until(deadline), 50));
  }
  return true;
}

std::string TerminalSession::screen() const { return screen_->text(); }

std::optional<std::size_t> TerminalSession::wait_for(const std::string& bytes, std::size_t from) {
  const auto deadline = Clock::now() + kDeadline;
  while (bytes_.find(bytes, from) == std::string::npos) {
    if (Clock::now() > deadline || closed_) return std::nullopt;
    read_some(milliseconds_until(deadline));
  }
  return bytes_.find(bytes, from);
}

void TerminalSession::signal(int number) { kill(program_, number); }

std::uint64_t TerminalSession::bytes_read() const {
  std::ifstream io("/proc/" + std::to_string(program_) + "/io");
  for (std::string line; std::getline(io, line);)
    if (line.starts_with("rchar:")) return std::stoull(line.substr(6));
  ADD_FAILURE() << "no rchar line for the program";
  return 0;
}

bool TerminalSession::reads_lines_and_echoes() const {
  // The modes of a pseudo-terminal are the program's side's, read through either side.
  termios modes{};
  if (tcgetattr(terminal_, &modes) != 0) {
    ADD_FAILURE() << "no modes of the terminal: " << std::strerror(errno);
    return false;
  }
  return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

void TerminalSession::resize(int rows, int columns) {
  // What was shown so far is read first, in the size it was drawn for.
  while (read_some(0)) {
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The terminal sends the size-change signal to its foreground process group.
  if (ioctl(terminal_, TIOCSWINSZ, &size) != 0) ADD_FAILURE() << "no resize: " << std::strerror(errno);
  screen_->resize(rows, columns);
}

void TerminalSession::read_waiting() {
  while (read_some(0)) {
  }
}

void TerminalSession::read_at_most(std::size_t count) {
  read_some(milliseconds_until(Clock::now() + kDeadline), count);
}

bool TerminalSession::stops(bool read_output) {
  if (start_ == Start::behind_a_leader) {
    ADD_FAILURE() << "a leader reports no stops";
    return false;
  }
  const int before = stops_seen_;
  const auto deadline = Clock::now() + kDeadline;
  while (Clock::now() < deadline) {
    if (stops_seen() > before) {
      if (start_ != Start::as_a_job) return true;
      // The stand-in shell's prompt is on the screen before the stop counts as seen.
      const std::optional<std::size_t> prompt = wait_for(std::string(kShellPrompt), prompt_from_);
      if (prompt) prompt_from_ = *prompt + kShellPrompt.size();
      return prompt.has_value();
    }
    if (exit_code_) return false;
    // What it writes meanwhile is read, so that no full terminal holds it.
    if (read_output && !closed_ && read_some(20)) continue;
    if (shell_ < 0 || !stop_reported(10)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int TerminalSession::stops_seen() {
  if (start_ == Start::as_a_job) {
    while (stop_reported(0)) {
    }
    ended_now();
  } else if (start_ == Start::session_leader && child_ > 0 && !exit_code_) {
    int status = 0;
    const pid_t changed = waitpid(child_, &status, WNOHANG | WUNTRACED);
    if (changed == child_ && WIFSTOPPED(status)) ++stops_seen_;
    if (changed == child_ && !WIFSTOPPED(status)) exit_code_ = exit_status(status);
  }
  return stops_seen_;
}

bool TerminalSession::stop_reported(int wait_ms) {
  if (shell_ < 0) return false;
  pollfd told{shell_, POLLIN, 0};
  if (poll(&told, 1, wait_ms) != 1) return false;
  char report = 0;
  if (read(shell_, &report, 1) != 1 || report != 'S') return false;
  ++stops_seen_;
  return true;
}

bool TerminalSession::ended_now() {
  int status = 0;
  if (!exit_code_ && child_ > 0 && waitpid(child_, &status, WNOHANG) == child_) exit_code_ = exit_status(status);
  return exit_code_.has_value();
}

void TerminalSession::continue_program() {
  if (start_ == Start::as_a_job)
    send_all(shell_, &kForeground, 1);
  else
    kill(program_, SIGCONT);
}

bool TerminalSession::tell_shell(std::string_view command) {
  if (start_ != Start::as_a_job) {
    ADD_FAILURE() << "only a job has a shell to ask";
    return false;
  }
  send_all(shell_, command.data(), command.size());
  return true;
}

void TerminalSession::continue_in_background() { tell_shell(std::string_view(&kBackground, 1)); }

void TerminalSession::kill_job(int number, KillingShell shell) {
  const bool continues = shell == KillingShell::zsh || number == SIGTERM || number == SIGHUP;
  const char command[] = {kKill, static_cast<char>(number), static_cast<char>(continues)};
  tell_shell(std::string_view(command, sizeof command));
}

void TerminalSession::shell_exits() { tell_shell(std::string_view(&kExit, 1)); }

bool TerminalSession::quiet_since_prompt() const { return prompt_from_ > 0 && since_prompt().empty(); }

std::string TerminalSession::since_prompt() const { return bytes_.substr(prompt_from_); }

std::string TerminalSession::program_state() const {
  // The state is the first field after the name, which ends the last ')'.
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return "";
  const std::size_t name_end = line.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= line.size() ? "" : line.substr(name_end + 2, 1);
}

bool TerminalSession::program_gone() {
  return comes_true_unread([this] {
    const std::string state = program_state();
    // A zombie has ended; only its parent's wait is missing.
    return state.empty() || state == "Z" || state == "X";
  });
}

bool TerminalSession::waits_to_write() {
  return comes_true_unread([this] {
    // The number of the call the program's first thread (the game's) waits in, then its
    // arguments; "running" while it runs.
    std::ifstream call("/proc/" + std::to_string(program_) + "/syscall");
    long number = -1;
    std::string descriptor;
    return call >> number >> descriptor && number == SYS_write && descriptor == "0x1";
  });
}

std::string TerminalSession::file(const std::string& name) const {
  std::ifstream in(folder() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TerminalSession::status_field(const std::string& key, const std::string& thread) const {
  std::ifstream status("/proc/" + std::to_string(program_) + thread + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key)) return line.substr(key.size());
  return "";
}

std::uint64_t TerminalSession::game_thread_waits() const {
  // The game thread is the program's first.
  const std::string count = status_field("voluntary_ctxt_switches:", "/task/" + std::to_string(program_));
  if (count.empty()) ADD_FAILURE() << "no count of the game thread's waits";
  return count.empty() ? 0 : std::stoull(count);
}

std::optional<bool> TerminalSession::pending(int number) const {
  // Pending for the whole process, as a signal sent to it is, bit n - 1 for signal n.
  const std::string shared = status_field("ShdPnd:", "");
  if (shared.empty()) return std::nullopt;
  return (std::stoull(shared, nullptr, 16) >> (number - 1) & 1) != 0;
}

bool TerminalSession::holds_signal(int number) {
  return comes_true_unread([&] { return pending(number).value_or(false); });
}

bool TerminalSession::takes_signal(int number) {
  signal(number);
  return comes_true_unread([&] { return pending(number) == false; });
}

void TerminalSession::throw_output_away() {
  // Through the program's side, as the terminal does at Ctrl-C, Ctrl-\ or Ctrl-Z; from
  // outside the program's session, so no signal goes with it.
  on_programs_side([](int side) { return tcflush(side, TCOFLUSH); }, "no flush");
}

void TerminalSession::pause_output(bool paused) {
  on_programs_side([paused](int side) { return tcflow(side, paused ? TCOOFF : TCOON); }, "no pause");
}

void TerminalSession::on_programs_side(const std::function<int(int)>& action, const char* failure) const {
  const int side = open(ptsname(terminal_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (side < 0 || action(side) != 0) ADD_FAILURE() << failure << ": " << std::strerror(errno);
  if (side >= 0) close(side);
}

bool TerminalSession::comes_true_unread(const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + kDeadline;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::optional<int> TerminalSession::wait_for_exit(bool read_output) {
  if (exit_code_) return exit_code_;
  const auto deadline = Clock::now() + kDeadline;
  while (Clock::now() < deadline) {
    if (ended_now()) {
      while (read_output && read_some(0)) {
      }
      return exit_code_;
    }
    if (!read_output || closed_ || !read_some(20)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

std::optional<int> TerminalSession::close_terminal() {
  if (terminal_ >= 0) close(terminal_);
  terminal_ = -1;
  closed_ = true;
  return wait_for_exit(false);
}

bool TerminalSession::read_some(int wait_ms, std::size_t at_most) {
  if (closed_) return false;
  pollfd ready{terminal_, POLLIN, 0};
  const int events = poll(&ready, 1, wait_ms);
  if (events <= 0) return events < 0 && errno == EINTR;
  char buffer[4096];
  const ssize_t n = read(terminal_, buffer, std::min(at_most, sizeof buffer));
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) {
    closed_ = true;  // the program's side of the terminal is closed
    return false;
  }
  const std::string_view got(buffer, static_cast<std::size_t>(n));
  bytes_ += got;
  screen_->feed(got);
  return true;
}

}  // namespace zantrix::testing_support
