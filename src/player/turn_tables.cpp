/*
 * Refills one side's scores and flags, leaving its penalty fields untouched.
 */
#include "player/turn_tables.hpp"

namespace zantrix {

void reset_turn_tables(TurnTables& tables, Side side) {
  tables.cell_score[side].fill(1.0);
  tables.avoid_flag[side].fill(false);
}

}  // namespace zantrix
