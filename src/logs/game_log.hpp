#pragma once

#include <cstdint>
#include <string>

#include "board/board.hpp"
#include "logs/log_writer.hpp"

namespace zantrix {

// The game log's line of the board's last move in game number `game_number` (from 1), with
// each side's position share in percent:
// " GAMEPLD = 1  :  MOVENUM =  1  :  MOVTYPN = O :  MOVMADE = D1 : (O)SCORE =  98.780 : (X)SCORE =   1.220"
// and CR LF.
std::string move_log_line(std::int64_t game_number, const Board& board, const PerSide<double>& shares);

// Appends that line to the game log.
void log_move(GameFiles files, std::int64_t game_number, const Board& board, const PerSide<double>& shares);

}  // namespace zantrix
