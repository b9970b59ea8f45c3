#include "learning/learned_scores.hpp"

#include "learning/learn_file_open.hpp"
#include "learning/learn_file_reader.hpp"

namespace zantrix {

void add_learned_scores(Platform& platform, FileProblemReports& reports, const Board& board, Side side,
                        CellScores& scores) {
  // A missing or unusable file has no records; one whose reading fails part-way is read as
  // far as it can be.
  const std::unique_ptr<ByteReader> source = open_learn_file(platform, reports, side);
  if (!source) return;
  add_matching_scores(*source, board.text().view(), scores);
}

void add_learned_scores(Platform& platform, FileProblemReports& reports, LearnedIndex& index, const Board& board,
                        Side side, CellScores& scores) {
  if (refresh_learned_index(platform, reports, side, index))
    index.add_scores(platform.files(), board.text().view(), scores);
}

void add_matching_scores(ByteReader& source, std::string_view board, CellScores& scores) {
  LearnFileReader reader(source);
  LearnRecordView record;
  while (reader.next_matching(record, board))
    if (const std::optional<Cell> cell = Cell::parse(record.cell)) scores[*cell] += record.score;
}

}  // namespace zantrix
