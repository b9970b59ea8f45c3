#pragma once

#include <cstdint>

#include "board/board.hpp"
#include "logs/log_writer.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Empty the game log / board log; once per series.
void clear_game_log(Platform& platform, FileProblemReports& reports);
void clear_board_log(Platform& platform, FileProblemReports& reports);

// The game end's entries: the final board under " GAMEPLD = n " (n the games finished so
// far, this one included), then a line of dashes in each log.
void log_final_board(Platform& platform, FileProblemReports& reports, std::int64_t games_played, const Board& board);
void log_game_separator(Platform& platform, FileProblemReports& reports);
void log_board_separator(Platform& platform, FileProblemReports& reports);

}  // namespace zantrix
