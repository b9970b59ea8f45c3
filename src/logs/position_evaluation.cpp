#include "logs/position_evaluation.hpp"

#include "board/windows.hpp"
#include "player/open_lines.hpp"

namespace zantrix {
namespace {

// What an open line of the side's own pieces adds: the window bonus's amounts for own pieces.
constexpr double kTwoInWindowPay = 110.0;
constexpr double kThreeInWindowPay = 310.0;

}  // namespace

void evaluate_position(Game& game, Side side) {
  BoardState& board = game.board;
  const char mark = mark_of(side);
  double& total = game.logs.position_total[side];

  for (int k = 0; k < kCells; ++k)
    if (board.board_cell[static_cast<std::size_t>(k)] == mark) total += column_weight_of(k);

  build_windows(board);
  // Lines of the other side's pieces pay nothing here.
  for_each_open_line(board, game.tables.avoid_flag[side], [&](int, const OpenLine& line) {
    if (line.mark == mark) total += line.pieces == 3 ? kThreeInWindowPay : kTwoInWindowPay;
  });
}

}  // namespace zantrix
