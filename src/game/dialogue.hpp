#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The printing forms every screen text of the game uses.

// Prints each piece after fitting it to the line, without ending the line.
void print_pieces(Platform& platform, std::initializer_list<std::string_view> pieces);
// print_pieces, then the line end.
void print_line(Platform& platform, std::initializer_list<std::string_view> pieces);
// Ends the current line with nothing printed on it.
void print_empty_lines(Platform& platform, int count);
// A whole number as a piece: sign column, digits, one trailing blank.
void print_number(Platform& platform, std::int64_t value);

// A question: the prompt and "? " at the cursor without fitting, then one entry. When the
// session is over (the input ran out, the screen cannot be written, a close request came)
// the program stops right after the entry.
std::string ask_text(Platform& platform, std::string_view prompt);
std::int64_t ask_number(Platform& platform, std::string_view prompt, EntryPurpose purpose);

// The status line a turn prints, whose last move the summary repeats.

// The last move's cell, side and two-digit number, "D1X01"; "" before the first move.
std::string last_move_text(const Board& board);

// "  LAST MOVE = (", the last move's cell, side and number, ")" on the current line.
void print_status_prefix(const Board& board, Platform& platform);

// The status line of a computer or random turn: the status prefix, `thinking`
// (" QJCOMPAI(X) THINKING!....GMS("), the number of the game under way and the last game's
// result.
void print_thinking_line(const Game& game, Platform& platform, std::string_view thinking);

}  // namespace zantrix
