#include "player/window_bonus.hpp"

#include "board/windows.hpp"
#include "player/open_lines.hpp"

namespace zantrix {
namespace {

// Two pieces earn 100, three 300; the side's own pieces ten more.
double bonus_for(const OpenLine& line, char own) {
  const double base = line.pieces == 3 ? 300.0 : 100.0;
  return line.mark == own ? base + 10.0 : base;
}

}  // namespace

void add_window_bonus(BoardState& board, TurnTables& tables, Side side) {
  build_windows(board);
  CellScores& score = tables.cell_score[side];
  const char own = mark_of(side);
  for_each_open_line(board, tables.avoid_flag[side], [&](int k, const OpenLine& line) {
    score[static_cast<std::size_t>(k)] += bonus_for(line, own);
  });
}

}  // namespace zantrix
