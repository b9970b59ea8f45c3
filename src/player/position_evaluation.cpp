#include "player/position_evaluation.hpp"

#include <bit>

#include "player/open_lines.hpp"
#include "player/scoring_rules.hpp"

namespace zantrix {

double position_value(const Board& board, Side side, const AvoidFlags& avoid) {
  double value = 1.0;
  for (std::uint64_t own = board.stones(side); own != 0; own &= own - 1)
    value += column_weight(Cell(std::countr_zero(own)));
  for_each_open_line(board, avoid, [&](Cell, const OpenLine& line) {
    if (line.side == side) value += open_line_bonus(line, side);
  });
  return value;
}

PerSide<double> position_shares(const Board& board, const PerSide<AvoidFlags>& avoid) {
  PerSide<double> value;
  for (const Side side : kBothSides) value[side] = position_value(board, side, avoid[side]);
  const double sum = value[Side::O] + value[Side::X];
  PerSide<double> share;
  // Divided first and multiplied by 100 afterwards: the order decides the last bit, and so
  // which shares land exactly on a rounding tie.
  for (const Side side : kBothSides) share[side] = 100.0 * (value[side] / sum);
  return share;
}

}  // namespace zantrix
