#pragma once

#include <cstdint>

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// Sets learn_total to the sum of the count fields of the side's learned-data file.
void sum_learn_file(Game& game, Platform& platform, Side side);

// One record's step of the total: the sum in double precision, rounded to the nearest whole
// number (halves to even), held at the ends of the 64-bit range instead of overflowing.
std::int64_t add_count_to_total(std::int64_t total, double count);

}  // namespace zantrix
