#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/cell.hpp"
#include "patterns/pattern_entry.hpp"

namespace zantrix {

// A game won by X with its last move, as the cells of its moves in playing order. X moved
// first when the number of moves is odd.
using WonGame = std::vector<Cell>;

// Reads one line of the game list: cell labels separated by single spaces. Returns nothing
// for a line that is not 7 to 42 labels forming a legal sequence of moves, so a damaged
// line can never put a stone under an empty cell.
std::optional<WonGame> parse_won_game(std::string_view line);

// The labels of the moves joined by single spaces; parse_won_game reads it back.
std::string format_won_game(std::span<const Cell> moves);

// The game's won-game record as X's table entries: X's moves from the last back to the
// first, each as one or three entries for the cell it played, weights falling by one per
// entry down to 1.
std::vector<PatternEntry> expand_game_record(std::span<const Cell> moves);

// The games of a game list, one per line, in list order. A line that does not read as a legal
// game is left out rather than guessed at.
std::vector<WonGame> parse_game_list(std::string_view text);

// The X side's table of the games: their records joined in list order.
std::vector<PatternEntry> expand_game_list(std::span<const WonGame> games);

}  // namespace zantrix
