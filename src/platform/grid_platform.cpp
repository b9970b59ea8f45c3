/*
 * Applies the game's output and typed entries to one shared grid. Printing, clearing and line ends
 * change the grid first, then pass their encoding to transcript_out, then call screen_changed, so
 * a front end drawing there finds the new state. Tabs and the end prompt go through screen_print.
 */
#include "platform/grid_platform.hpp"

namespace zantrix {

void GridPlatform::print_text(std::string_view text, std::string& out) {
  for (const char c : text) {
    // Tested before the character, so a full row wraps only when more text follows; a line end
    // right after column 80 adds one "\n", not two.
    if (screen.column() > kScreenColumns) out += '\n';
    screen.print(std::string_view(&c, 1));
    out += c;
  }
}

void GridPlatform::screen_clear() {
  screen.clear();
  transcript_out("\f");
  screen_changed();
}

void GridPlatform::screen_print(std::string_view text, bool end_line) {
  std::string out;
  print_text(text, out);
  if (end_line) {
    screen.end_line();
    out += '\n';
  }
  transcript_out(out);
  screen_changed();
}

void GridPlatform::screen_fit_line(std::size_t length) {
  if (!screen.fit_line(length)) return;
  transcript_out("\n");
  screen_changed();
}

void GridPlatform::screen_tab_to(int column) {
  const int stop = ScreenGrid::tab_stop(column);
  // Blanks up to the stop; from past it, on the next line.
  if (screen.column() > stop) screen_print("", true);
  // The count cannot be negative here: from column 30 to stop 10, the line end comes first, then 9
  // blanks.
  screen_print(std::string(static_cast<std::size_t>(stop - screen.column()), ' '), false);
}

std::string GridPlatform::read_entry(EntryPurpose purpose) {
  LineEditor editor(purpose);
  while (!editor.finished()) {
    // A session that ends mid-entry drops what was typed and skips finish_entry, so no line end
    // follows.
    if (stop_requested()) return {};
    const std::optional<Key> key = next_key();
    if (!key) return {};
    const KeyEffect effect = editor.press(*key);
    if (!echo_each_key()) continue;
    if (effect == KeyEffect::added) {
      screen.print(std::string_view(&key->ch, 1));
      screen_changed();
    } else if (effect == KeyEffect::removed) {
      screen.erase_last();
      screen_changed();
    }
  }
  return finish_entry(editor);
}

std::string GridPlatform::finish_entry(const LineEditor& editor) {
  if (echo_each_key()) {
    screen.end_line();
    transcript_out("\n");
    screen_changed();
  } else if (terminal_echoes_entries()) {
    // Written again, the entry would show twice.
    screen.print(editor.entry());
    screen.end_line();
    screen_changed();
  } else {
    screen_print(editor.entry(), true);
  }
  return editor.result();
}

void GridPlatform::show_end_prompt() {
  while (screen.row() < kScreenRows || screen.column() != 1) screen_print("", true);
  screen_print("Press any key to continue", false);
}

}  // namespace zantrix
