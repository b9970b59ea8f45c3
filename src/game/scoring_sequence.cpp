/*
 * Builds a side's cell scores by passing one score table through six scorers in turn, each working
 * on what the earlier ones left.
 */
#include "game/scoring_sequence.hpp"

#include "learning/learned_scores.hpp"
#include "patterns/builtin_patterns.hpp"
#include "player/column_weights.hpp"
#include "player/threat_marks.hpp"
#include "player/window_bonus.hpp"

namespace zantrix {

CellScores scoring_sequence(Platform& platform, FileProblemReports& reports, LearnedIndex& index, const Board& board,
                            Side side, AvoidFlags& avoid) {
  CellScores scores;
  scores.fill(1.0);
  // Both threat markers must run before add_window_bonus, which reads the avoid flags they set;
  // moved later, the bonus would use outdated flags.
  mark_under_horizontal_threats(board, side, scores, avoid);
  mark_under_diagonal_threats(board, side, scores, avoid);
  add_column_weights(board, side, scores);
  add_builtin_pattern_scores(board, side, scores);
  add_window_bonus(board, side, avoid, scores);
  add_learned_scores(platform, reports, index, board, side, scores);
  return scores;
}

}  // namespace zantrix
