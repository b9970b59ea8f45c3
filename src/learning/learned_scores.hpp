#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Adds the score of every record of the side's learned-data file whose board equals
// board_text to the side's score of the record's cell.
void apply_learned_scores(Game& game, Platform& platform, Side side);

// Sets learn_total to the sum of the count fields of the side's learned-data file.
void sum_learn_file(Game& game, Platform& platform, Side side);

// Appends the records of the game just won by `winner` to both learned-data files: the
// X file sees the winner playing X, the O file the same records with X and O exchanged.
void learn_won_game(Game& game, Platform& platform, Side winner);

}  // namespace zantrix
