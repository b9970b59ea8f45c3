#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Makes a move of the game: plays the side's stone on a legal cell, draws the board, writes
// the move's line to the game log and records the result when the move ends the game. The
// first move of a game decides who opens the next.
void play_move(Game& game, Platform& platform, Cell cell, Side side);

}  // namespace zantrix
