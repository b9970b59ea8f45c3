#pragma once

#include "game/game_state.hpp"

namespace zantrix {

// Adds the side's position value to game.logs.position_total[side]: the column weight of
// every cell the side holds, then, with the windows rebuilt from the board, what each open
// window of the side pays its blank cells whose avoid flag (as the side's last turn left
// it) is clear. The value serves the game log only.
void evaluate_position(Game& game, Side side);

}  // namespace zantrix
