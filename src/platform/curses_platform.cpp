#include "platform/curses_platform.hpp"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

// Where the grid's rows and columns start on the terminal and how many of them fit.
struct View {
  int top = 0;
  int left = 0;
  int rows = 0;
  int columns = 0;
  int first_row = 0;
  int first_column = 0;
};

View view_for(int lines, int columns, int cursor_row, int cursor_column) {
  View view;
  view.rows = std::min(lines, kScreenRows);
  view.columns = std::min(columns, kScreenColumns);
  view.top = (lines - view.rows) / 2;
  view.left = (columns - view.columns) / 2;
  // A terminal smaller than the grid follows the cursor, so what is being typed is in sight.
  view.first_row = std::clamp(cursor_row - view.rows, 0, kScreenRows - view.rows);
  view.first_column = std::clamp(cursor_column - view.columns, 0, kScreenColumns - view.columns);
  return view;
}

// The terminal's own string for `capability`, or "" when it has none.
std::string capability_text(const char* capability) {
  const char* text = tigetstr(capability);
  return text && text != reinterpret_cast<const char*>(-1) ? text : "";
}

}  // namespace

std::unique_ptr<CursesPlatform> CursesPlatform::open(StopSignals* signals) {
  termios shell_modes{};
  const bool modes_known = tcgetattr(STDOUT_FILENO, &shell_modes) == 0;
  ::screen* terminal = newterm(nullptr, stdout, stdin);
  if (!terminal) return nullptr;
  set_term(terminal);
  cbreak();
  noecho();
  nonl();
  set_escdelay(25);
  WINDOW* grid = newpad(kScreenRows, kScreenColumns);
  if (!grid) {
    endwin();
    delscreen(terminal);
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
  endwin();
  delscreen(terminal_);
  forget_terminal_restore();
  close_problem_account();
  for (const std::string& problem : problems_) write_all(STDERR_FILENO, problem + "\n");
}

void CursesPlatform::follow_resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  // The terminal may have moved or dropped what it showed: paint everything anew.
  clearok(curscr, TRUE);
  backdrop_stale_ = true;
}

void CursesPlatform::draw() {
  if (signals() && signals()->take_resize()) follow_resize();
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
  const int cursor_column = std::min(screen.column(), kScreenColumns);
  wmove(grid_, screen.row() - 1, cursor_column - 1);
  const View view = view_for(LINES, COLS, screen.row(), cursor_column);
  if (view.rows <= 0 || view.columns <= 0) return;
  pnoutrefresh(grid_, view.first_row, view.first_column, view.top, view.left, view.top + view.rows - 1,
               view.left + view.columns - 1);
  doupdate();
  // ncurses does not tell when its writes fail, so the terminal is asked whether it is gone.
  if (hung_up(STDOUT_FILENO)) terminal_gone();
}

void CursesPlatform::terminal_gone() { display_lost(exit_status_for_signal(SIGHUP)); }

int CursesPlatform::next_key_code() {
  for (;;) {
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
    switch (wait_for_input(STDIN_FILENO, wake_fd())) {
      case InputWait::woken:
        take_wake();
        draw();  // picks up a resize
        break;
      case InputWait::closed:
        terminal_gone();
        return ERR;
      case InputWait::readable:
        ++empty_reads_;
        break;
    }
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
