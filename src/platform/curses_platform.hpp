#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fd_io.hpp"
#include "platform/system_platform.hpp"
#include "platform/terminal_key_decoder.hpp"

struct _win_st;
struct screen;

namespace zantrix {

// The front end on a terminal (stdin and stdout both terminals): the 80 by 30 grid drawn
// by ncurses as a block centred in the terminal and drawn again when the terminal changes
// size, keys read one at a time without the terminal's own echo and echoed through the
// grid (escape sequences that are no key of the game are dropped whole, see
// TerminalKeyDecoder). A terminal smaller than the grid shows a notice of the size needed
// instead, and holds the game at its next poll point or key until it is large enough;
// keys typed meanwhile are dropped. The stop key leaves the screen for the shell and draws
// it whole again once the program is continued, or at once where nothing stopped it.
// Problems are kept while the screen is in use and written to the error output whenever
// it is left: at a stop and at the end. The cursor shows only while an entry or a key is
// being read.
class CursesPlatform : public SystemPlatform {
 public:
  // Nothing when the terminal cannot be set up (for example an unknown terminal type).
  static std::unique_ptr<CursesPlatform> open(StopSignals* signals);
  // Restores the terminal, then writes the kept problems.
  ~CursesPlatform() override;
  CursesPlatform(const CursesPlatform&) = delete;
  CursesPlatform& operator=(const CursesPlatform&) = delete;

  // Shows the cursor while the entry is read.
  std::string read_entry(EntryPurpose purpose) override;
  // Discards the keys typed so far, shows "Press any key to continue" and waits for a
  // new key.
  [[noreturn]] void program_end() override;
  // Also empties the keyboard buffer.
  void reset_for_restart() override;

 protected:
  void transcript_out(std::string_view) override {}
  void screen_changed() override { draw(); }
  std::optional<Key> next_key() override;
  bool echo_each_key() const override { return true; }
  void tell_problem(std::string_view message) override { problems_.emplace_back(message); }
  void leave_screen() override;
  void return_to_screen() override;
  void follow_terminal() override;
  bool terminal_elsewhere() const override;

 private:
  CursesPlatform(StopSignals* signals, ::screen* terminal, ::_win_st* grid);
  // Follows the terminal's size first (follow_size), then shows the grid, or the size
  // notice on a terminal too small for it.
  void draw();
  // The one place that follows the terminal's size: after a change of it, or when a change
  // may have gone unseen (size_unknown_), reads the size anew and has everything painted
  // anew.
  void follow_size();
  bool too_small() const;
  void show_size_notice();
  // Holds the game while the terminal is too small for the grid, until it is large enough
  // or the session is over, dropping the keys typed meanwhile.
  void wait_while_too_small();
  // Waits for input on the terminal, acting on what wakes the wait instead (a stop key, a
  // resize); a terminal found gone ends the session.
  InputWait wait_for_terminal();
  // Reads and drops the keys that wait; input that gives no key, again and again, is a
  // terminal that is gone.
  void drop_waiting_keys();
  // The terminal hung up or stopped giving keys: nobody can see or answer the game.
  void terminal_gone();
  // The next key code of the terminal, waiting for it; -1 once the session is over.
  int next_key_code();
  // Writes the problems kept while the screen was in use, once it is left.
  void tell_held_problems();

  ::screen* terminal_;
  ::_win_st* grid_;
  bool backdrop_stale_ = true;
  // The terminal's size may have changed without a signal to the program (it was stopped,
  // and the terminal signals only its foreground group).
  bool size_unknown_ = false;
  // The size notice is on the terminal instead of the grid: the keys typed meanwhile go.
  bool notice_shown_ = false;
  // Waits that found input on the terminal but no key behind it: a terminal that is gone.
  int empty_reads_ = 0;
  TerminalKeyDecoder keys_;
  std::vector<std::string> problems_;
};

}  // namespace zantrix
