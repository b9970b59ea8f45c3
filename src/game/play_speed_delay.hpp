#pragma once

#include <cstdint>

namespace zantrix {

// The busy wait that paces the players: play_speed counting steps, really made one by one.
// Returns where the count stopped (play_speed + 1, at least 1).
std::int64_t play_speed_delay(std::int64_t play_speed);

}  // namespace zantrix
