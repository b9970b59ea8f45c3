#include "learning/learned_scores.hpp"

#include "learning/learn_file_reader.hpp"

namespace zantrix {

void add_matching_scores(ByteReader& source, std::string_view board, std::array<double, kCells>& scores) {
  LearnFileReader reader(source);
  LearnRecordView record;
  while (reader.next_matching(record, board))
    if (const std::optional<int> k = parse_cell_label(record.cell)) scores[static_cast<std::size_t>(*k)] += record.score;
}

void apply_learned_scores(Game& game, Platform& platform, Side side) {
  // A missing or unusable file has no records; one whose reading fails part-way is read as
  // far as it can be.
  const std::unique_ptr<ByteReader> source = open_learn_file(game, platform, side);
  if (!source) return;
  add_matching_scores(*source, game.board.board_text, game.tables.cell_score[side]);
}

}  // namespace zantrix
