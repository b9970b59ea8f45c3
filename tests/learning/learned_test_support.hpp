/*
 * Builds the exact bytes of learned-data records from a board, a cell and a score, for tests that
 * compare whole files.
 */
#pragma once

#include <string>
#include <vector>

#include "support/boards.hpp"

namespace zantrix::learn_test {

struct Line {
  std::string board;
  std::string cell;
  int score;
};

// The count is always 1, and swapped exchanges the board's marks alone.
inline std::string line_bytes(const Line& l, bool swapped = false) {
  return "\"" + (swapped ? testing_support::with_marks_swapped(l.board) : l.board) + "\",\"" + l.cell + "\"," +
         std::to_string(l.score) + ",1\r\n";
}

inline std::string file_bytes(const std::vector<Line>& lines, bool swapped = false) {
  std::string out;
  for (const Line& l : lines) out += line_bytes(l, swapped);
  return out;
}

}  // namespace zantrix::learn_test
