/*
 * Puts the stone on the board first, so that the drawing, the move count, the log line and the
 * result all see the position after the move.
 */
#include "game/play_move.hpp"

#include "game/board_drawing.hpp"
#include "logs/game_log.hpp"
#include "player/position_evaluation.hpp"

namespace zantrix {

void play_move(Game& game, Platform& platform, Cell cell, Side side) {
  Board& board = game.board;
  board.play(cell, side);
  draw_board(board, platform);
  if (board.move_count() == 1) game.series.next_first_mover = other(side);
  // games_played counts finished games, so the game under way is one higher.
  log_move(platform, game.file_problem_reports, game.series.games_played + 1, board,
           position_shares(board, game.avoid_flags));
  game.result = result_of(board);
}

}  // namespace zantrix
