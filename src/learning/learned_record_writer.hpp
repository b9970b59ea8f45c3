#pragma once

#include "board/board.hpp"
#include "platform/game_files.hpp"

namespace zantrix {

// Appends the record of the game just won by `winner` to both learned-data files, the X
// file first, each showing the winner with the file's mark. When the first file cannot be
// written the second is left alone and the game goes on; every such loss is reported, and
// the operator is told of a file's loss, or of a link under its name, once per series.
void learn_won_game(GameFiles files, const Board& game, Side winner);

}  // namespace zantrix
