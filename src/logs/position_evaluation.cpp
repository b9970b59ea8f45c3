#include "logs/position_evaluation.hpp"

#include "board/windows.hpp"
#include "logs/open_window.hpp"

namespace zantrix {

void evaluate_position(Game& game, Side side) {
  BoardState& board = game.board;
  const AvoidFlags& avoid = game.tables.avoid_flag[side];
  const char mark = mark_of(side);
  double& total = game.logs.position_total[side];

  for (int k = 0; k < kCells; ++k)
    if (board.board_cell[static_cast<std::size_t>(k)] == mark) total += column_weight_of(k);

  build_windows(board);
  // Every addend is a whole number and the total stays far below 2^53, so walking by window
  // rather than by cell gives the same sum.
  for (const Window& window : board_windows()) {
    const std::string& text = board.window_text[static_cast<std::size_t>(window.slot)];
    for (std::size_t position = 0; position < 4; ++position)
      if (!avoid[static_cast<std::size_t>(window.cells[position])]) total += open_window_pay(text, position, mark);
  }
}

}  // namespace zantrix
