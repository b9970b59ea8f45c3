#include "platform/curses_platform.hpp"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/fd_io.hpp"
#include "platform/forced_exit.hpp"
#include "platform/stop_signals.hpp"

// Without the macros, curses' clear(), erase() and friends cannot collide with the grid's
// member functions.
#define NCURSES_NOMACROS
#include <curses.h>

namespace zantrix {
namespace {

// What a key that ncurses names from the terminal description means to the editor. The
// keypad's keys (ka1, kb2, ...) are named by their place, and which character each carries
// differs between terminals, so each stands for what its own sequence sends.
std::optional<Key> named_key(int code) {
  if (code == KEY_ENTER) return Key::enter();
  if (code == KEY_BACKSPACE) return Key::backspace();
  char* sequence = keybound(code, 0);
  if (!sequence) return std::nullopt;
  const std::optional<Key> key = key_of_sequence(sequence);
  std::free(sequence);
  return key;
}

// Where the grid's rows and columns start on a terminal large enough: centred.
struct Place {
  int top = 0;
  int left = 0;
};

Place place_for(int lines, int columns) { return {(lines - kScreenRows) / 2, (columns - kScreenColumns) / 2}; }

std::string size_text(int columns, int lines) { return std::to_string(columns) + "x" + std::to_string(lines); }

// The terminal's own string for `capability`, or "" when it has none.
std::string capability_text(const char* capability) {
  const char* text = tigetstr(capability);
  return text && text != reinterpret_cast<const char*>(-1) ? text : "";
}

}  // namespace

std::unique_ptr<CursesPlatform> CursesPlatform::open(StopSignals* signals) {
  termios shell_modes{};
  const bool modes_known = tcgetattr(STDOUT_FILENO, &shell_modes) == 0;
  // Kept before the screen library changes the modes, so an exit forced at any moment from
  // here on gives them back; the closing bytes follow once the terminal's description is
  // read.
  if (modes_known) keep_terminal_restore(STDOUT_FILENO, shell_modes, "");
  ::screen* terminal = newterm(nullptr, stdout, stdin);
  if (!terminal) {
    forget_terminal_restore();
    return nullptr;
  }
  set_term(terminal);
  cbreak();
  noecho();
  nonl();
  set_escdelay(25);
  WINDOW* grid = newpad(kScreenRows, kScreenColumns);
  if (!grid) {
    endwin();
    delscreen(terminal);
    forget_terminal_restore();
    return nullptr;
  }
  // An exit forced while the game waits gives the terminal back as far as it can without
  // waiting: the keypad's normal mode, the main screen and a visible cursor.
  if (modes_known)
    keep_terminal_restore(STDOUT_FILENO, shell_modes,
                          capability_text("rmkx") + capability_text("rmcup") + capability_text("cnorm"));
  keypad(grid, TRUE);
  nodelay(grid, TRUE);
  curs_set(0);
  std::unique_ptr<CursesPlatform> platform(new CursesPlatform(signals, terminal, grid));
  platform->draw();
  return platform;
}

CursesPlatform::CursesPlatform(StopSignals* signals, ::screen* terminal, ::_win_st* grid)
    : SystemPlatform(signals), terminal_(terminal), grid_(grid) {}

CursesPlatform::~CursesPlatform() {
  delwin(grid_);
  // Left at a stop and never taken again: the modes are the shell's now.
  if (!terminal_given_up()) endwin();
  delscreen(terminal_);
  forget_terminal_restore();
  close_problem_account();
  tell_held_problems();
}

void CursesPlatform::tell_held_problems() {
  std::string lines;
  for (const std::string& problem : problems_) lines += problem + "\n";
  problems_.clear();
  if (!lines.empty()) write_problem_lines(STDERR_FILENO, lines);
}

void CursesPlatform::follow_size() {
  const bool unknown = std::exchange(size_unknown_, false);
  const bool resized = signals() && signals()->take_resize();
  if (!unknown && !resized) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  // The terminal may have moved or dropped what it showed: paint everything anew.
  clearok(curscr, TRUE);
  backdrop_stale_ = true;
}

bool CursesPlatform::too_small() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void CursesPlatform::draw() {
  follow_size();
  if (too_small()) {
    show_size_notice();
  } else {
    if (notice_shown_) {
      // No question is answered by keys typed before the screen was in sight again.
      flushinp();
      keys_.pause();
      notice_shown_ = false;
    }
    if (backdrop_stale_) {
      werase(stdscr);
      wnoutrefresh(stdscr);
      backdrop_stale_ = false;
    }
    std::array<chtype, kScreenColumns> cells{};
    for (int r = 1; r <= kScreenRows; ++r) {
      const std::string_view text = screen.row_text(r);
      std::transform(text.begin(), text.end(), cells.begin(),
                     [](char c) { return static_cast<chtype>(static_cast<unsigned char>(c)); });
      mvwaddchnstr(grid_, r - 1, 0, cells.data(), kScreenColumns);
    }
    wmove(grid_, screen.row() - 1, std::min(screen.column(), kScreenColumns) - 1);
    const Place place = place_for(LINES, COLS);
    pnoutrefresh(grid_, 0, 0, place.top, place.left, place.top + kScreenRows - 1, place.left + kScreenColumns - 1);
    doupdate();
  }
  // ncurses does not tell when its writes fail, so the terminal is asked whether it is gone.
  if (hung_up(STDOUT_FILENO)) terminal_gone();
}

void CursesPlatform::show_size_notice() {
  // Short lines, so that even a narrow terminal shows most of the notice.
  const std::string lines[] = {"The game needs a terminal",
                               "of at least " + size_text(kScreenColumns, kScreenRows) + ";",
                               "this one is " + size_text(COLS, LINES) + "."};
  werase(stdscr);
  for (int row = 0; row < 3; ++row) mvwaddnstr(stdscr, row, 0, lines[row].c_str(), COLS);
  wnoutrefresh(stdscr);
  doupdate();
  // The grid is drawn on a clean terminal again once it fits.
  backdrop_stale_ = true;
  notice_shown_ = true;
}

void CursesPlatform::follow_terminal() {
  if (signals() && signals()->resize_waiting()) draw();
  wait_while_too_small();
}

void CursesPlatform::wait_while_too_small() {
  while (too_small() && !stop_requested())
    if (wait_for_terminal() == InputWait::readable) drop_waiting_keys();
}

InputWait CursesPlatform::wait_for_terminal() {
  const InputWait waited = wait_for_input(STDIN_FILENO, wake_fd());
  if (waited == InputWait::woken) {
    take_wake();
    suspend_if_asked();
    draw();  // picks up a resize
  } else if (waited == InputWait::closed) {
    terminal_gone();
  }
  return waited;
}

void CursesPlatform::drop_waiting_keys() {
  bool any = false;
  while (wgetch(grid_) != ERR) any = true;
  empty_reads_ = any ? 0 : empty_reads_ + 1;
  if (empty_reads_ > 2) terminal_gone();
}

void CursesPlatform::leave_screen() {
  endwin();
  // Out before the program stops, so they stand above what the shell writes then; a game
  // ended while it stands would write them onto the shell's prompt line.
  tell_held_problems();
}

void CursesPlatform::return_to_screen() {
  // The terminal may have changed size while the program stood, with the signal sent to
  // the shell's group instead, or been used by others.
  size_unknown_ = true;
  draw();
}

bool CursesPlatform::terminal_elsewhere() const {
  return foreground_elsewhere(STDIN_FILENO) || foreground_elsewhere(STDOUT_FILENO);
}

void CursesPlatform::terminal_gone() { display_lost(exit_status_for_signal(SIGHUP)); }

int CursesPlatform::next_key_code() {
  for (;;) {
    wait_while_too_small();
    if (stop_requested()) return ERR;
    const int ch = wgetch(grid_);
    if (ch == KEY_RESIZE) continue;
    if (ch != ERR) {
      empty_reads_ = 0;
      return ch;
    }
    // What came together has been read: a sequence still unfinished is no key.
    keys_.pause();
    if (empty_reads_ > 2) {
      terminal_gone();
      return ERR;
    }
    const InputWait waited = wait_for_terminal();
    if (waited == InputWait::closed) return ERR;
    if (waited == InputWait::readable) ++empty_reads_;
  }
}

std::optional<Key> CursesPlatform::next_key() {
  for (;;) {
    const int ch = next_key_code();
    if (ch == ERR) return std::nullopt;
    const std::optional<Key> key =
        ch >= 0 && ch < 256 ? keys_.take(static_cast<char>(ch)) : keys_.take_named(named_key(ch));
    if (key) return key;
  }
}

std::string CursesPlatform::read_entry(EntryPurpose purpose) {
  curs_set(1);
  std::string entry = SystemPlatform::read_entry(purpose);
  curs_set(0);
  return entry;
}

void CursesPlatform::program_end() {
  flushinp();
  show_end_prompt();
  curs_set(1);
  // Without a key the program was stopped before its end, and says so.
  if (next_key_code() == ERR) program_halt();
  throw ProgramExit{kExitChosenEnd};
}

void CursesPlatform::reset_for_restart() {
  SystemPlatform::reset_for_restart();
  flushinp();
  keys_.pause();
}

}  // namespace zantrix
