#pragma once

#include <string>

#include "board/cell.hpp"

namespace zantrix {

// One row of the built-in table: when the board equals `pattern`, `weight` is added to the
// score of `target_cell`. The table holds these in the X side's reading.
struct PatternEntry {
  std::string pattern;  // a board text: 42 characters, '#', 'X' or 'O'
  Cell target_cell;     // empty in `pattern`
  int weight = 0;       // 1..61

  friend bool operator==(const PatternEntry&, const PatternEntry&) = default;
};

}  // namespace zantrix
