#include <cassert>

#include "game/dialogue.hpp"
#include "game/move_selection.hpp"
#include "game/opening_draw.hpp"
#include "game/play_move.hpp"
#include "game/play_speed_delay.hpp"
#include "game/scoring_sequence.hpp"
#include "game/status_lines.hpp"
#include "game/turns.hpp"
#include "player/win_or_block.hpp"

namespace zantrix {
namespace {

// The computer's cell: a random opening while at most one move is made, else the cell that
// wins or blocks, else the best scored one. None only when no column has room, which the
// turn start rules out.
std::optional<Cell> choose_cell(Game& game, Platform& platform, Side side) {
  const Board& board = game.board;
  if (board.move_count() <= 1) return opening_draw(board, game.series.opening_mode, platform);
  if (const std::optional<Cell> forced = find_win_or_block(board, side)) return *forced;
  const CellScores scores = scoring_sequence(platform, game.file_problem_reports, game.learned_indexes[side], board,
                                             side, game.avoid_flags[side]);
  const std::optional<Selection> selection = select_move(board, scores, platform);
  if (!selection) return std::nullopt;
  return selection->cell;
}

}  // namespace

Step computer_turn(Game& game, Platform& platform, Side side) {
  if (turn_start(game, side)) return Step::game_end;
  print_thinking_line(game, platform, std::string(" QJCOMPAI(") + mark_of(side) + ") THINKING!....GMS(");
  play_speed_delay(game.series.play_speed, platform);

  const std::optional<Cell> cell = choose_cell(game, platform, side);
  assert(cell && "a game that goes on has a free cell");
  if (!cell) return Step::game_end;
  play_move(game, platform, *cell, side);
  return turn_of(other(side));
}

}  // namespace zantrix
