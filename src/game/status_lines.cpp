/*
 * Builds the status text shown before a move; the prefix leaves its line open for a prompt or the
 * thinking text.
 */
#include "game/status_lines.hpp"

#include "board/number_text.hpp"
#include "game/dialogue.hpp"

namespace zantrix {

std::string last_move_text(const Board& board) {
  const std::optional<Cell> cell = board.last_move();
  if (!cell) return "";
  // The mover is read unchecked, relying on a last move always having one.
  return cell->label() + mark_of(*board.last_mover()) + decimal_text(board.move_count(), 2);
}

void print_status_prefix(const Board& board, Platform& platform) {
  print_pieces(platform, {"  LAST MOVE = (", last_move_text(board), ")"});
}

void print_thinking_line(const Game& game, Platform& platform, std::string_view thinking) {
  print_status_prefix(game.board, platform);
  print_pieces(platform, {thinking});
  // With 2 games played, this prints 3.
  print_number(platform, game.series.games_played + 1);
  print_line(platform, {") LAST(GM) ", result_text(game.series.last_result)});
}

}  // namespace zantrix
