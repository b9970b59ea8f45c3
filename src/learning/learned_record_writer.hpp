#pragma once

#include "board/board.hpp"
#include "platform/game_files.hpp"

namespace zantrix {

// Appends the record of the game just won by `winner` to both learned-data files, the X
// file first, each showing the winner with the file's mark. When the first file cannot be
// written the second is left alone; the operator hears of every such loss, but of a link
// under a file's name once per series, and the game goes on.
void learn_won_game(GameFiles files, const Board& game, Side winner);

}  // namespace zantrix
