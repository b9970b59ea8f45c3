#include "player/column_weights.hpp"

namespace zantrix {

void add_column_weights(const BoardState&, TurnTables&, Side) {}

}  // namespace zantrix
