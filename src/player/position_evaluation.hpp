#pragma once

#include "board/board.hpp"
#include "board/cell_scores.hpp"

namespace zantrix {

// A side's position value, which the game log shows as shares: 1, plus the column weight of
// every stone the side holds, plus what each open line of its own stones pays the empty
// cells its avoid flags leave clear (as in the window bonus). Open lines of the other
// side's stones pay nothing here.
double position_value(const Board& board, Side side, const AvoidFlags& avoid);

// Each side's value in percent of the sum of both, with each side's avoid flags as its
// last turn left them.
PerSide<double> position_shares(const Board& board, const PerSide<AvoidFlags>& avoid);

}  // namespace zantrix
