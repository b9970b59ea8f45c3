#include "game/scoring_sequence.hpp"

#include "learning/learned_scores.hpp"
#include "patterns/builtin_patterns.hpp"
#include "player/column_weights.hpp"
#include "player/threat_marks.hpp"
#include "player/window_bonus.hpp"

namespace zantrix {

void scoring_sequence(Game& game, Platform& platform, Side side) {
  mark_under_horizontal_threats(game.board, game.tables, side);
  mark_under_diagonal_threats(game.board, game.tables, side);
  add_column_weights(game.board, game.tables, side);
  score_builtin_patterns(game.board, game.tables, side);
  add_window_bonus(game.board, game.tables, side);
  apply_learned_scores(game, platform, side);
}

}  // namespace zantrix
