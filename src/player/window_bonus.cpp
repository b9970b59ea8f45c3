/*
 * Pays for open lines of both sides, and the amounts add up: an own three and a foe two give 310 +
 * 100.
 */
#include "player/window_bonus.hpp"

#include "player/open_lines.hpp"
#include "player/scoring_rules.hpp"

namespace zantrix {

void add_window_bonus(const Board& board, Side side, const AvoidFlags& avoid, CellScores& scores) {
  for_each_open_line(board, avoid,
                     [&](Cell cell, const OpenLine& line) { scores[cell] += open_line_bonus(line, side); });
}

}  // namespace zantrix
