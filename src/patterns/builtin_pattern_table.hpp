#pragma once

#include <vector>

#include "patterns/game_record.hpp"
#include "patterns/pattern_entry.hpp"
#include "patterns/pattern_index.hpp"

namespace zantrix {

// The games of the built-in list in list order. A line that does not read as a legal game is
// left out rather than guessed at.
std::vector<WonGame> builtin_won_games();

// The X side's table: the records of the built-in games joined in list order. Built afresh
// on each call; the game itself only keeps the summed form.
std::vector<PatternEntry> builtin_pattern_table();

// The summed form of the X side's table, built on first use and kept for the run.
const PatternIndex& builtin_pattern_index();

// For each cell, the summed weights of the entries whose pattern, as `side` reads it, equals
// `board`. The O side reads every pattern with X and O exchanged.
PatternSums builtin_pattern_sums(Side side, std::string_view board);

}  // namespace zantrix
