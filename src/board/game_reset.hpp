#pragma once

#include "game/game_state.hpp"

namespace zantrix {

// Puts every per-game value of every subsystem back to its start value; the values of the
// series (answers, speed, game type, counters, last result, next first mover) carry over.
void reset_game_state(Game& game);

// Empties every cell and makes only row 1 playable; runs right after the reset.
void board_setup(BoardState& board);

}  // namespace zantrix
