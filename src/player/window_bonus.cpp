#include "player/window_bonus.hpp"

namespace zantrix {

void add_window_bonus(BoardState&, TurnTables&, Side) {}

}  // namespace zantrix
