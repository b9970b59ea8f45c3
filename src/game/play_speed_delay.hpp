#pragma once

#include "game/flow_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The busy wait that paces the players: play_speed counting steps, really made one by one.
// A halt request (an insisting close request, a lost display) ends the program during it.
void play_speed_delay(FlowState& flow, Platform& platform);

}  // namespace zantrix
