#include "patterns/builtin_patterns.hpp"

namespace zantrix {

void score_builtin_patterns(const BoardState&, TurnTables&, Side) {}

}  // namespace zantrix
