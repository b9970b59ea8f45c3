#pragma once

#include "board/side.hpp"

namespace zantrix {

// The steps of a series that control passes between; each returns the step that follows.
enum class Step { game_start, first_game_menu, x_turn, o_turn, game_end, series_end };

constexpr Step turn_of(Side side) { return side == Side::X ? Step::x_turn : Step::o_turn; }

}  // namespace zantrix
