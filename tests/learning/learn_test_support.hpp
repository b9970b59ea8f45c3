/*
 * Builds test data for the learning code: move histories written straight into a game's board
 * state, and the bytes of learned-file lines. Both use the same mark swap, so swapped histories
 * and swapped lines agree.
 */
#pragma once

#include <string>
#include <vector>

#include "board/cell.hpp"
#include "game/game_state.hpp"

namespace zantrix::learn_test {

inline std::string swap_marks(std::string board) {
  // Each character is changed once, so a new O isn't turned back; '#' stays.
  for (char& c : board) c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
  return board;
}

// Fills the move histories as the board keeps them (entry m - 1 for move m), the sides
// taking turns from `first`.
inline void play_moves(Game& game, Side first, const std::vector<std::string>& cells) {
  BoardState& b = game.board;
  // Old entries are wiped so that a shorter game leaves none of a longer one behind. Labels must
  // parse, and legality isn't checked.
  for (std::string& e : b.board_text_history) e.clear();
  for (std::string& e : b.board_text_swapped_history) e.clear();
  b.move_cell_history.fill("#");
  std::string text(kCells, '#');
  Side side = first;
  std::size_t m = 0;
  for (const std::string& cell : cells) {
    text[static_cast<std::size_t>(*parse_cell_label(cell))] = mark_of(side);
    b.board_text_history[m] = text;
    b.board_text_swapped_history[m] = swap_marks(text);
    b.move_cell_history[m] = cell;
    ++m;
    side = other(side);
  }
  b.move_count = static_cast<std::int64_t>(m);
  b.board_text = text;
}

struct Line {
  std::string board;
  std::string cell;
  int score;
};

inline std::string line_bytes(const Line& l, bool swapped = false) {
  // Swapping changes only the board's marks; cell and score stay as given.
  return "\"" + (swapped ? swap_marks(l.board) : l.board) + "\",\"" + l.cell + "\"," + std::to_string(l.score) + ",1\r\n";
}

inline std::string file_bytes(const std::vector<Line>& lines, bool swapped = false) {
  std::string out;
  for (const Line& l : lines) out += line_bytes(l, swapped);
  return out;
}

}  // namespace zantrix::learn_test
