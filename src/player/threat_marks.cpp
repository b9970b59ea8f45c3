#include "player/threat_marks.hpp"

namespace zantrix {

void mark_under_horizontal_threats(const BoardState&, TurnTables&, Side) {}
void mark_under_diagonal_threats(const BoardState&, TurnTables&, Side) {}

}  // namespace zantrix
