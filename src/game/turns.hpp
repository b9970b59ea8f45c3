#pragma once

#include <cstdint>

#include "game/game_state.hpp"
#include "game/step.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// A side's turn, by the player the game type gives it. Each plays nothing and returns
// game_end when the move before ended the game; otherwise it begins the turn, makes one
// move and hands the next turn to the other side.
Step human_turn(Game& game, Platform& platform, Side side);
Step computer_turn(Game& game, Platform& platform, Side side);
Step random_turn(Game& game, Platform& platform, Side side);

// The start of a turn of a game that goes on: the side's avoid flags from its last turn are
// cleared; the other side's stay for the game log.
void begin_turn(Game& game, Side side);

// Makes a move of the game: plays the side's stone on a legal cell, draws the board, writes
// the move's line to the game log and records the result when the move ends the game. The
// first move of a game decides who opens the next.
void play_move(Game& game, Platform& platform, Cell cell, Side side);

// The busy wait that paces the players: play_speed counting steps, really made one by one.
// Returns where the count stopped: play_speed + 1, at least 1 and at most the largest
// 64-bit value. It is a poll point about every millisecond of counting: a halt request (a
// close request, a lost display) ends the program during it, and a suspension or a wait
// for a larger terminal only holds the count where it is.
std::int64_t play_speed_delay(std::int64_t play_speed, Platform& platform);

}  // namespace zantrix
