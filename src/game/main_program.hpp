#pragma once

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The game from its screen start-up to the program end. It never returns: the program
// ends through Platform::program_end or program_halt, which throw ProgramExit.
[[noreturn]] void main_program(Game& game, Platform& platform);

}  // namespace zantrix
