#pragma once
// Runs the built program on a pseudo-terminal of its own, as a player at a terminal would,
// from a fresh temporary copy.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/temp_folder.hpp"

namespace zantrix::testing_support {

class ScreenModel;

// How the program is started on its terminal.
enum class Start {
  // It leads the terminal's session, and so receives the hang-up signal when the terminal is
  // closed. Its process group is orphaned: nobody could continue it, so the system discards
  // the stop key's stop.
  session_leader,
  // Under a stand-in for a shell without job control that leads the session, shares the
  // program's process group and passes no hang-up on: an orphaned group still.
  behind_a_leader,
  // As a job-control shell starts a job in the foreground: in a process group of its own,
  // made the terminal's foreground group, under a stand-in shell in the same session. The
  // stand-in sees the program stop, takes the terminal back, clears it and shows a prompt
  // (as a player who uses the shell meanwhile), and continues it as fg does when asked
  // (continue_program).
  as_a_job,
};

// Which shell's `kill` the stand-in shell follows for a job: whether it continues the job
// (SIGCONT) after the signal. The system holds every other signal for a stopped program
// until it is continued.
enum class KillingShell {
  // Continues the job after SIGTERM and SIGHUP only: another signal takes effect at fg or
  // bg.
  bash,
  // Continues the job after every signal.
  zsh,
};

struct TerminalSetup {
  // A VT100 description comes with every ncurses install and uses only control sequences
  // that the screen model follows. An xterm also shows and hides the cursor, which a test
  // sees in the bytes; its screen text is then only roughly right.
  std::string terminal_type = "vt100";
  Start start = Start::session_leader;
  // The terminal's size at the start: the game's screen, 80 by 30, fits it just.
  int rows = 30;
  int columns = 80;
  // When set, the program reads its keys from a pipe that holds these bytes and then ends,
  // as answers piped in at a terminal, which still shows the program's output.
  std::optional<std::string> piped_keys = std::nullopt;
};

// A copy of the program running on a pseudo-terminal of the set-up's size. Everything the program
// writes is kept as bytes and as the text a terminal would show. Each wait has a generous
// deadline and says whether what it waited for came; none is a measure of time.
class TerminalSession {
 public:
  explicit TerminalSession(const TerminalSetup& setup = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool started() const { return child_ > 0; }
  void type(std::string_view keys);

  // Whether the screen shows `text` before the deadline.
  bool shows(const std::string& text);
  // Whether `condition` (on the screen, the bytes or the program's files) holds before the
  // deadline, reading what the program writes meanwhile.
  bool comes_true(const std::function<bool()>& condition);
  std::string screen() const;

  // Reads until the bytes written hold `bytes` at `from` or after; where they begin, or
  // nothing after the deadline.
  std::optional<std::size_t> wait_for(const std::string& bytes, std::size_t from = 0);
  const std::string& bytes() const { return bytes_; }

  // Sends `number` to the program (never to a stand-in shell).
  void signal(int number);
  // Whether `number` comes to wait, pending, for the program (a stopped one holds it)
  // before the deadline.
  bool holds_signal(int number);
  // Sends `number` to the running program and waits until it took it (it is no longer
  // pending): two signals of one kind that arrive together count as one. False when it was
  // still pending at the deadline.
  bool takes_signal(int number);
  // How many bytes the program has read so far, from the terminal and anything else (its
  // rchar in /proc): a test sees through it that typed keys were taken, where the screen
  // shows nothing of them.
  std::uint64_t bytes_read() const;
  // Whether the terminal is in its line mode with the echo on, as a shell hands it over
  // and expects it back: what the program set on it, read from this side.
  bool reads_lines_and_echoes() const;
  // Gives the terminal a new size, as a player who changes its window does.
  void resize(int rows, int columns);
  // Reads what the program wrote so far, without waiting for more.
  void read_waiting();
  // Reads at most `count` bytes of what the program wrote, waiting for them at most as long
  // as the deadline, as a terminal that takes output slowly.
  void read_at_most(std::size_t count);
  // Waits for the program to stop (a suspension), reading what it writes meanwhile unless
  // `read_output` is false (a read would wake a write that waits for room); false when it
  // did not stop before the deadline. Not behind a leader, which reports no stops.
  bool stops(bool read_output = true);
  // How many stops of the program were seen so far, looking again without waiting: a stop
  // that nobody continues lasts, so a look after the fact finds it.
  int stops_seen();
  // Continues the stopped program: as a shell's fg does (the terminal's foreground group
  // again, then SIGCONT to the group) when started as a job, with SIGCONT otherwise.
  void continue_program();
  // For a job only, what its stand-in shell does: bg (SIGCONT to the group, the terminal
  // left with the shell); `kill -NUMBER %1` (the signal, then SIGCONT where `shell` sends
  // one, see KillingShell); and the shell's exit with the job stopped (SIGTERM and SIGCONT
  // to the job, then the shell ends with status 0).
  void continue_in_background();
  void kill_job(int number, KillingShell shell = KillingShell::bash);
  void shell_exits();
  // Whether the program wrote nothing since the stand-in shell's last prompt, as far as
  // read so far.
  bool quiet_since_prompt() const;
  // What the program wrote since the stand-in shell's last prompt, as far as read so far.
  std::string since_prompt() const;
  // Waits until the program's process is gone (or a zombie: ended, only not waited for),
  // for a program that is no child of the test's; false when it is still there at the
  // deadline.
  bool program_gone();
  // Waits, without reading anything, until the program's game thread waits in a write to
  // its screen (the terminal takes no more); false when it does not by the deadline.
  bool waits_to_write();
  // How often the game thread has waited so far (its voluntary context switches): a write
  // that a kick woke and that waits again counts once more.
  std::uint64_t game_thread_waits() const;
  // Whether `condition`, on the program seen from outside, holds before the deadline,
  // looking again every few milliseconds without reading what it writes.
  static bool comes_true_unread(const std::function<bool()>& condition);
  // Throws away the output the terminal holds, as the terminal does at Ctrl-C, Ctrl-\ or
  // Ctrl-Z, but without a signal to the program and without waking a write that waits for
  // room.
  void throw_output_away();
  // Pauses the terminal's output, or lets it go on again, as Ctrl-S and Ctrl-Q do, but
  // at once and without a key that a program could read.
  void pause_output(bool paused);
  // The folder the program runs in, with its files.
  const std::filesystem::path& folder() const { return folder_.path(); }
  // The program's file `name` as it is now, "" when there is none.
  std::string file(const std::string& name) const;

  // Waits for the end of the started process, reading what it writes meanwhile unless
  // `read_output` is false, so that a program held by a full terminal stays held. Gives its
  // exit status (128 plus the signal's number when a signal ended it); nothing when it did
  // not end before the deadline.
  std::optional<int> wait_for_exit(bool read_output);

  // Closes the terminal, as a player who closes it does, and waits for the end without
  // reading.
  std::optional<int> close_terminal();

 private:
  // Reads what the program wrote next, waiting at most `wait_ms`; false when nothing came
  // or the program's side of the terminal is closed.
  bool read_some(int wait_ms, std::size_t at_most = 4096);
  // Takes a stop that the stand-in shell reported, waiting for it at most `wait_ms`.
  bool stop_reported(int wait_ms);
  // Records the end of the started process when it ended; true when it did.
  bool ended_now();
  // Sends `command` to the stand-in shell; false, with a failure, without one.
  bool tell_shell(std::string_view command);
  // The state letter of the program's process in /proc, "" once it is gone.
  std::string program_state() const;
  // The line of the program's /proc status that starts with `key`, without the key.
  std::string status_field(const std::string& key, const std::string& thread) const;
  // Does `action` on the program's side of the terminal, opened from outside its session
  // so that no signal goes with it; a failure names `failure` when it fails (not 0).
  void on_programs_side(const std::function<int(int)>& action, const char* failure) const;
  // Whether `number` is pending for the program; nothing once its status is gone.
  std::optional<bool> pending(int number) const;

  TempFolder folder_;
  Start start_;
  // The started process: the program itself, or the stand-in shell that started it.
  pid_t child_ = -1;
  pid_t program_ = -1;
  // The test's end of a socket to the stand-in shell, -1 without one.
  int shell_ = -1;
  int stops_seen_ = 0;
  // Where the bytes written may hold the stand-in shell's next prompt.
  std::size_t prompt_from_ = 0;
  int terminal_ = -1;
  bool closed_ = false;
  std::optional<int> exit_code_;
  std::string bytes_;
  std::unique_ptr<ScreenModel> screen_;
};

}  // namespace zantrix::testing_support
