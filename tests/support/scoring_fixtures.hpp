#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "board/cell_scores.hpp"
#include "support/boards.hpp"

namespace zantrix::testing_player {

using testing_support::cell;

// The scores as a turn starts them: 1.0 everywhere.
inline CellScores fresh_scores() {
  CellScores scores;
  scores.fill(1.0);
  return scores;
}

// Every score that moved away from 1.0, by cell label, as the amount added.
inline std::map<std::string, double> gains(const CellScores& scores) {
  std::map<std::string, double> out;
  for (const Cell c : kAllCells)
    if (scores[c] != 1.0) out[c.label()] = scores[c] - 1.0;
  return out;
}

inline std::set<std::string> flagged(const AvoidFlags& flags) {
  std::set<std::string> out;
  for (const Cell c : kAllCells)
    if (flags[c]) out.insert(c.label());
  return out;
}

inline AvoidFlags flags_on(std::string_view labels) {
  AvoidFlags flags{};
  for (const Cell c : testing_support::cells(labels)) flags[c] = true;
  return flags;
}

}  // namespace zantrix::testing_player
