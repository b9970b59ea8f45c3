#pragma once

#include <cstdint>

#include "board/board.hpp"
#include "logs/log_writer.hpp"

namespace zantrix {

// Empty the game log / board log; once per series.
void clear_game_log(GameFiles files);
void clear_board_log(GameFiles files);

// The game end's entries: the final board under " GAMEPLD = n " (n the games finished so
// far, this one included), then a line of dashes in each log.
void log_final_board(GameFiles files, std::int64_t games_played, const Board& board);
void log_game_separator(GameFiles files);
void log_board_separator(GameFiles files);

}  // namespace zantrix
