#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Empty the game log / board log; once per series.
void clear_game_log(Game& game, Platform& platform);
void clear_board_log(Game& game, Platform& platform);

// The game end's entries: the final board, then a line of dashes in each log.
void log_final_board(Game& game, Platform& platform);
void log_game_separator(Game& game, Platform& platform);
void log_board_separator(Game& game, Platform& platform);

}  // namespace zantrix
