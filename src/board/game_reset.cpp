/*
 * Returns the game state to its start values in two steps. The reset leaves every cell marked
 * playable, so board_setup must follow before is_legal can tell the rows apart.
 */
#include "board/game_reset.hpp"

namespace zantrix {

void reset_game_state(Game& game) {
  game.flow.column_scanned = {};
  game.flow.best_score = {};
  game.flow.random_pick = 0;
  game.finder = FinderFlags{};
  game.learn = LearnState{};
  game.logs = LogState{};

  BoardState& b = game.board;
  b.move_number_text.clear();
  // Two blanks, not an empty text: apply_move numbers a cell only while its entry equals this.
  b.cell_move_number.fill("  ");
  b.last_move_side.clear();
  b.last_move_cell.clear();
  b.board_text.assign(kCells, '#');
  b.board_text_swapped.assign(kCells, '#');
  b.move_count = 0;
  b.side.clear();
  b.other_side.clear();
  b.move_cell.clear();
  b.human_x_moved = b.human_o_moved = b.computer_x_moved = b.computer_o_moved = b.random_o_moved = 0;
  b.board_cell.fill(' ');
  b.playable.fill(' ');
  b.board_text_cell.fill('#');
  b.board_text_swapped_cell.fill('#');

  for (Side s : {Side::X, Side::O}) {
    game.tables.cell_score[s].fill(1.0);
    game.tables.avoid_flag[s].fill(false);
  }

  for (std::string& entry : b.board_text_history) entry.clear();
  for (std::string& entry : b.board_text_swapped_history) entry.clear();
  b.move_cell_history.fill("#");
  for (std::string& text : b.window_text) text.clear();
  b.o_has_four = b.x_has_four = b.board_full = 0;
}

void board_setup(BoardState& board) {
  board.board_cell.fill(' ');
  // Cells above row 1 start closed, and apply_move opens each once the cell below is filled: A2
  // (index 1) starts as '#', B1 (index 6) as ' '.
  for (int k = 0; k < kCells; ++k) board.playable[static_cast<std::size_t>(k)] = row_of(k) == 1 ? ' ' : '#';
}

}  // namespace zantrix
