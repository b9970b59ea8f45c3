#pragma once
// The committed list of won games as the build reads it, for the tests and benchmarks that
// check the built-in table against the list (the program carries only the summed table).

#include <string>
#include <string_view>
#include <vector>

#include "board/side.hpp"
#include "patterns/game_record.hpp"
#include "patterns/pattern_entry.hpp"
#include "patterns/summed_pattern_table.hpp"

namespace zantrix::testing_support {

// The lines of src/patterns/builtin_game_list.txt made of cell labels and spaces (with the
// line end taken off): the lines that are meant to be games. Throws when the list cannot be
// read.
const std::vector<std::string>& builtin_game_list();

// The games of the list that read as legal games, in list order, as the build takes them.
std::vector<WonGame> builtin_won_games();

// The X side's table: the records of those games joined in list order.
std::vector<PatternEntry> builtin_pattern_table();

// What builtin_pattern_sums gives for a board, for a board given as its text: the list's
// patterns are texts, and not every text is a board; nothing matches a text that is not
// one.
PatternSums builtin_pattern_sums_for_text(Side side, std::string_view board);

}  // namespace zantrix::testing_support
