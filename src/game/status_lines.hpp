#pragma once

#include <string>
#include <string_view>

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The last move's cell, side and two-digit number, "D1X01"; "" before the first move.
std::string last_move_text(const Board& board);

// "  LAST MOVE = (", the last move's cell, side and number, ")" on the current line.
void print_status_prefix(const Board& board, Platform& platform);

// The status line of a computer or random turn: the status prefix, `thinking`
// (" QJCOMPAI(X) THINKING!....GMS("), the number of the game under way and the last game's
// result.
void print_thinking_line(const Game& game, Platform& platform, std::string_view thinking);

}  // namespace zantrix
