#pragma once

#include <cstdint>

#include "platform/platform.hpp"

namespace zantrix {

// The busy wait that paces the players: play_speed counting steps, really made one by one.
// Returns where the count stopped: play_speed + 1, at least 1 and at most the largest
// 64-bit value. A halt request (an insisting close request, a lost display) ends the
// program during it.
std::int64_t play_speed_delay(std::int64_t play_speed, Platform& platform);

}  // namespace zantrix
