#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/line_editor.hpp"
#include "platform/platform.hpp"
#include "platform/screen_grid.hpp"

namespace zantrix {

// The screen and keyboard behaviour every front end shares: the 80 by 30 grid with its
// cursor, and the transcript encoding of what happens on it. The encoding is the text as
// printed, "\n" for every line end and every automatic wrap past column 80, and a form
// feed for every clear, so the screen is the text after the last form feed, one row per
// line.
class GridPlatform : public Platform {
 public:
  void screen_clear() override;
  void screen_print(std::string_view text, bool end_line) override;
  void screen_fit_line(std::size_t length) override;
  void screen_tab_to(int column) override;
  std::string read_entry(EntryPurpose purpose) override;

 protected:
  // What the screen shows now: the front ends draw it.
  ScreenGrid screen;

  // Receives the transcript encoding of every change of the grid, in order.
  virtual void transcript_out(std::string_view bytes) = 0;
  // Called after every change of the grid, for front ends that draw it.
  virtual void screen_changed() {}
  // The next key of the keyboard; nothing once the session is over or the input ran out.
  virtual std::optional<Key> next_key() { return std::nullopt; }
  // True: every key is echoed into the grid as it is taken (a terminal). False: the entry
  // is printed when Enter ends it, as one piece of the transcript.
  virtual bool echo_each_key() const { return false; }
  // True: the terminal showed the entry as it was typed and the line end after it (a
  // terminal in line mode behind the plain form), so the grid takes the entry and the
  // transcript gets nothing of it. Asked only when echo_each_key is false.
  virtual bool terminal_echoes_entries() const { return false; }

  // Line ends down to the bottom row, then "Press any key to continue" at its start.
  void show_end_prompt();
  // The rest of read_entry once the entry has been edited: the echo and result.
  std::string finish_entry(const LineEditor& editor);

 private:
  void print_text(std::string_view text, std::string& out);
};

}  // namespace zantrix
