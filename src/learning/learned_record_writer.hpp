#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Appends the records of the game just won (move_count is the winning move) to the
// learned-data file of `file_side`, with the boards as played. False when the file could
// not be opened or written; complete lines written before a failure stay.
bool append_learn_records(Game& game, Platform& platform, Side file_side);

// The same records with X and O exchanged in every board.
bool append_swapped_learn_records(Game& game, Platform& platform, Side file_side);

// Appends the records of the game just won by `winner` to both learned-data files, the X
// file first: the X file sees the winner playing X, the O file the same records with X and
// O exchanged. When the first file cannot be written the second is left alone; a failure
// is reported to the operator once (a link under a file's name once per series) and the
// game goes on.
void learn_won_game(Game& game, Platform& platform, Side winner);

}  // namespace zantrix
