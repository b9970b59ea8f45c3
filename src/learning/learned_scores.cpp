/*
 * Brings the index up to date before looking the board up; a refused refresh leaves `scores`
 * unchanged.
 */
#include "learning/learned_scores.hpp"

namespace zantrix {

void add_learned_scores(const LearnedFile& learned, const Board& board, CellScores& scores) {
  if (refresh_learned_index(learned, CheckPace::paced))
    learned.index.add_scores(learned.files.store(), board.text().view(), scores);
}

}  // namespace zantrix
