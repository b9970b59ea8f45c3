#pragma once

#include "game/game_state.hpp"
#include "game/step.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// A series of games: its start asks for the number of games and the play speed, then control
// passes from step to step until the summary at its end. main_program runs one series after
// another.

// The game from its screen start-up to the program end. It never returns: the program
// ends through Platform::program_end or program_halt, which throw ProgramExit.
[[noreturn]] void main_program(Game& game, Platform& platform);

// Screen start-up, banner, start prompt, number of games, play speed, and the emptying of
// both logs.
void series_start(Game& game, Platform& platform);

// Runs one step of a series (not series_end) and returns the step that follows. A side's
// turn goes to the player the game type gives it (turns.hpp).
Step run_step(Step step, Game& game, Platform& platform);

// Game start: clear the screen and reset the game; from the second game of a series on,
// draw the empty board and hand the first move to the side due.
Step game_start(Game& game, Platform& platform);
// Counts, learns and logs the finished game; returns game_start or series_end.
Step game_end(Game& game, Platform& platform);

// The learned total, the two summary lines and the final question. Ends the program on
// "Q" or "q"; any other answer resets the platform and the game for a new series.
void series_end(Game& game, Platform& platform);

}  // namespace zantrix
