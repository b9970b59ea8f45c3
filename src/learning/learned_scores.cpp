#include "learning/learned_scores.hpp"

#include "learning/learn_file_reader.hpp"

namespace zantrix {

void apply_learned_scores(Game& game, Platform& platform, Side side) {
  std::string& name = game.learn.learn_file_name[side];
  name = learn_file_of(side);
  FileStore& files = platform.files();
  // A missing file has no records; an unreadable one is read as far as it can be.
  if (!files.exists(name)) return;
  const std::unique_ptr<ByteReader> source = files.open_read(name);
  if (!source) return;
  CellScores& scores = game.tables.cell_score[side];
  LearnFileReader reader(*source);
  LearnRecordView record;
  while (reader.next_matching(record, game.board.board_text))
    if (const std::optional<int> k = parse_cell_label(record.cell)) scores[static_cast<std::size_t>(*k)] += record.score;
}

}  // namespace zantrix
