#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The steps of a series that control passes between; each returns the step that follows.
enum class Step { game_start, first_game_menu, human_x, human_o, computer_x, computer_o, random_o, game_end, series_end };

// Runs one step of a series (not series_end) and returns the step that follows.
Step run_step(Step step, Game& game, Platform& platform);

// Game start: clear the screen, reset the game, set the board up, then the dispatch.
Step game_start(Game& game, Platform& platform);
Step first_game_menu(Game& game, Platform& platform);
Step human_turn(Game& game, Platform& platform, Side side);
Step computer_turn(Game& game, Platform& platform, Side side);
Step random_turn(Game& game, Platform& platform);
// Counts, learns and logs the finished game; returns game_start or series_end.
Step game_end(Game& game, Platform& platform);

// The turn start tests (X four, O four, full board): true when the game is already over.
// Otherwise resets the side's turn tables.
bool turn_start(Game& game, Side side);
// "  LAST MOVE = (", the last move's cell, side and number, ")" on the current line.
void print_status_prefix(const BoardState& board, Platform& platform);
// The turn that follows a move of `side`, by game type.
Step next_turn_after(const Game& game, Side side);

}  // namespace zantrix
