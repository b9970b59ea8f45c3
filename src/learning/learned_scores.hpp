#pragma once

#include "game/game_state.hpp"
#include "learning/learned_record_writer.hpp"
#include "learning/learned_totals.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Adds the score of every record of the side's learned-data file whose board equals
// board_text to the side's score of the record's cell. The scores added are finite but
// may be of any size or sign a hand-edited file holds, so the sums may reach infinity.
void apply_learned_scores(Game& game, Platform& platform, Side side);

}  // namespace zantrix
