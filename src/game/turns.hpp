#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The steps of a series that control passes between; each returns the step that follows.
enum class Step { game_start, first_game_menu, x_turn, o_turn, game_end, series_end };

constexpr Step turn_of(Side side) { return side == Side::X ? Step::x_turn : Step::o_turn; }

// Runs one step of a series (not series_end) and returns the step that follows. A side's
// turn goes to the player the game type gives it.
Step run_step(Step step, Game& game, Platform& platform);

// Game start: clear the screen and reset the game; from the second game of a series on,
// draw the empty board and hand the first move to the side due.
Step game_start(Game& game, Platform& platform);
Step first_game_menu(Game& game, Platform& platform);
Step human_turn(Game& game, Platform& platform, Side side);
Step computer_turn(Game& game, Platform& platform, Side side);
Step random_turn(Game& game, Platform& platform, Side side);
// Counts, learns and logs the finished game; returns game_start or series_end.
Step game_end(Game& game, Platform& platform);

// The turn start test: true when the game is already over. Otherwise clears the side's
// avoid flags for its new turn.
bool turn_start(Game& game, Side side);

}  // namespace zantrix
