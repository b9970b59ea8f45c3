#include "learning/learned_scores.hpp"

#include "learning/learn_file_reader.hpp"

namespace zantrix {

void apply_learned_scores(Game& game, Platform& platform, Side side) {
  // A missing or unusable file has no records; one whose reading fails part-way is read as
  // far as it can be.
  const std::unique_ptr<ByteReader> source = open_learn_file(game, platform, side);
  if (!source) return;
  CellScores& scores = game.tables.cell_score[side];
  LearnFileReader reader(*source);
  LearnRecordView record;
  while (reader.next_matching(record, game.board.board_text))
    if (const std::optional<int> k = parse_cell_label(record.cell)) scores[static_cast<std::size_t>(*k)] += record.score;
}

}  // namespace zantrix
