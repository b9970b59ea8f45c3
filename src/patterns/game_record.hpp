#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_text.hpp"
#include "patterns/pattern_entry.hpp"

namespace zantrix {

// A game won by X with its last move, as the cell indexes of its moves in playing order.
// X moved first when the number of moves is odd.
using WonGame = std::vector<int>;

// Reads one line of the game list: cell labels separated by single spaces. Returns nothing
// for a line that is not 7 to 42 distinct labels forming a legal sequence of moves, so a
// damaged line can never put a piece under an empty cell.
std::optional<WonGame> parse_won_game(std::string_view line);

// The labels of the moves joined by single spaces; parse_won_game reads it back.
std::string format_won_game(std::span<const int> moves);

// X's moves from the last back to the first, each as one or three entries for the cell it
// played, built from the position before the move (P) and the one before O's reply to it
// (Q). Weights fall by one per entry from the record's top weight down to 1.
std::vector<PatternEntry> expand_game_record(std::span<const int> moves);

// The number of entries expand_game_record yields for a game of `move_count` moves.
int game_record_size(int move_count);

}  // namespace zantrix
