#include "support/whole_learned_reading.hpp"

#include <memory>
#include <string>

#include "learning/learned_file.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_file_reader.hpp"
#include "learning/record_sums.hpp"

namespace zantrix::testing_support {
namespace {

// The side's learned-data file opened for reading, by the rule the index is refreshed by;
// nullptr, with the problem told as the game tells it, when it is missing or cannot be used.
std::unique_ptr<ByteReader> open_learned_file(GameFiles files, Side side) {
  const std::string name = learned_file_name_of(side);
  FileStore& store = files.store();
  const FileKind kind = store.kind_of(name);
  if (kind == FileKind::missing || kind == FileKind::other) return nullptr;
  if (kind == FileKind::regular)
    if (std::unique_ptr<ByteReader> reader = store.open_read(name)) return reader;
  report_unusable_learned_file(files, name, kind);
  return nullptr;
}

}  // namespace

void add_learned_scores_read_whole(GameFiles files, const Board& board, Side side, CellScores& scores) {
  // A missing or unusable file has no records; one whose reading fails part-way is read as
  // far as it can be.
  const std::unique_ptr<ByteReader> source = open_learned_file(files, side);
  if (!source) return;
  add_matching_scores(*source, board.text().view(), scores);
}

std::int64_t learned_total_read_whole(GameFiles files, Side side) {
  std::int64_t total = 0;
  const std::unique_ptr<ByteReader> source = open_learned_file(files, side);
  if (!source) return total;
  LearnedFileReader reader(*source);
  LearnedRecordView record;
  while (reader.next(record)) total = add_count_to_total(total, record.count);
  return total;
}

}  // namespace zantrix::testing_support
