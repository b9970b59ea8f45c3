/*
 * Picks the cell for a turn the program plays, either by drawing until a legal cell comes up or by
 * a cascade that stops at its first answer: opening draw, forced cell, scored selection. The
 * scorers work in turn on one shared score table, and the threat marks must come before the window
 * bonus because they set the avoid flags it reads.
 */
#include "game/computer_choice.hpp"

#include <span>

#include "game/move_selection.hpp"
#include "learning/learned_file.hpp"
#include "patterns/builtin_patterns.hpp"
#include "player/column_weights.hpp"
#include "player/threat_marks.hpp"
#include "player/win_or_block.hpp"
#include "player/window_bonus.hpp"

namespace zantrix {

std::int16_t random_choice(RandomSource& source, int n) {
  source.random().seed(source.timer_seconds());
  return source.random().choose(n);
}

Cell opening_draw(const Board& board, OpeningMode mode, RandomSource& source) {
  const std::span<const Cell> list = mode == OpeningMode::risky ? std::span<const Cell>(kOpeningCellsRisky)
                                                                : std::span<const Cell>(kOpeningCellsMatch);
  // A rejected draw is repeated even within one clock reading: seeding keeps the generator's low
  // byte, which the draw before has moved on, so the loop does not stick on one cell.
  for (;;) {
    const Cell cell = list[static_cast<std::size_t>(random_choice(source, static_cast<int>(list.size())) - 1)];
    if (board.is_legal(cell)) return cell;
  }
}

CellScores scoring_sequence(const Board& board, AvoidFlags& avoid, const LearnedFileHandle& learned) {
  const Side side = learned.side;
  CellScores scores;
  scores.fill(1.0);
  mark_under_horizontal_threats(board, side, scores, avoid);
  mark_under_diagonal_threats(board, side, scores, avoid);
  add_column_weights(board, side, scores);
  add_builtin_pattern_scores(board, side, scores);
  add_window_bonus(board, side, avoid, scores);
  add_learned_scores(learned, board, scores);
  return scores;
}

std::optional<Cell> computer_cell(Game& game, Platform& platform, Side side) {
  const Board& board = game.board;
  if (board.move_count() <= 1) return opening_draw(board, game.series.opening_mode, platform);
  // A forced cell returns before any scoring, so the side's avoid flags stay as its last scored
  // turn left them and its learned file is not read.
  if (const std::optional<Cell> forced = find_win_or_block(board, side)) return *forced;
  const CellScores scores = scoring_sequence(board, game.avoid_flags[side], learned_file_handle(game, platform, side));
  const std::optional<Selection> selection = select_move(board, scores, platform);
  if (!selection) return std::nullopt;
  return selection->cell;
}

Cell random_mover_cell(const Board& board, RandomSource& source) {
  // Cell number n is the cell of index n - 1.
  for (;;) {
    const Cell cell(random_choice(source, kCells) - 1);
    if (board.is_legal(cell)) return cell;
  }
}

}  // namespace zantrix
