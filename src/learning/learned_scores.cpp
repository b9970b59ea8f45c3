#include "learning/learned_scores.hpp"

#include "learning/learn_file_open.hpp"

namespace zantrix {

void add_learned_scores(Platform& platform, FileProblemReports& reports, LearnedIndex& index, const Board& board,
                        Side side, CellScores& scores) {
  if (refresh_learned_index(platform, reports, side, index))
    index.add_scores(platform.files(), board.text().view(), scores);
}

}  // namespace zantrix
