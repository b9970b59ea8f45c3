#pragma once

#include <cstdint>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "platform/game_files.hpp"

namespace zantrix::testing_support {

// The reference that the learned-data index is held against: what the game's
// add_learned_scores and learned_total give, found by reading the side's whole file at
// every call, with no index. A file that cannot be used counts as one without records
// and is reported as the game reports it (see refresh_learned_index).
void add_learned_scores_read_whole(GameFiles files, const Board& board, Side side, CellScores& scores);
std::int64_t learned_total_read_whole(GameFiles files, Side side);

}  // namespace zantrix::testing_support
