#pragma once

#include "game/flow_state.hpp"

namespace zantrix {

// The busy wait that paces the players: play_speed counting steps, really made one by one.
void play_speed_delay(FlowState& flow);

}  // namespace zantrix
