#pragma once

#include <string>

namespace zantrix {

// One row of the built-in table: when the board equals `pattern`, `weight` is added to the
// score of `target_cell`. The table holds these in the X side's reading.
struct PatternEntry {
  std::string pattern;  // 42 characters, '#', 'X' or 'O', in cell-index order
  int target_cell = 0;  // cell index 0..41, empty in `pattern`
  int weight = 0;       // 1..61

  friend bool operator==(const PatternEntry&, const PatternEntry&) = default;
};

}  // namespace zantrix
