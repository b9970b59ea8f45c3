#pragma once

#include <array>
#include <string_view>

#include "board/cell.hpp"
#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Adds the score of every record of the side's learned-data file whose board equals
// board_text to the side's score of the record's cell. The scores are added as read:
// finite, but of any sign and size up to about 1.8e308 that a hand-edited file holds, so
// a cell's sum may become infinite, or NaN when infinities of both signs meet.
void apply_learned_scores(Game& game, Platform& platform, Side side);

// The same over the records of `source`, read to their end: the score of every record
// whose board equals `board` is added to `scores` at the record's cell, in file order.
void add_matching_scores(ByteReader& source, std::string_view board, std::array<double, kCells>& scores);

}  // namespace zantrix
