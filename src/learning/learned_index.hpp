#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/cell.hpp"
#include "board/cell_scores.hpp"
#include "learning/learned_score_table.hpp"
#include "platform/file_store.hpp"

namespace zantrix {

// What reading a whole learned-data file gives, the scores that match a board and the
// total of the count fields, kept up to date by reading only what was appended since.
//
// Every refresh first asks the file's status. When the file is the same one, of the same
// size and times, and its last change lies further back than the stamps' granularity
// before the last reading, nothing is opened or read. When only a time moved, the file is
// read again from its start. Otherwise the refresh opens the file, reads it from the start
// of the first record whose reading may still change, and closes it. That record is the
// last one read: a record read up to the end of the data (a field that appended bytes
// would lengthen, a CR that could become CR LF, a record cut short) is only tentative,
// counted as it reads now and read again next time. The file is read again from its start
// when it may have changed otherwise than by growing: another file under the name, a
// shorter file, or other bytes in the last kCheckedBytes before the end read last time.
// An edit in place that keeps every field of the status (one within a stamp's tick of a
// reading) and lies further back than that is the only one not seen.
class LearnedIndex {
 public:
  static constexpr std::size_t kCheckedBytes = 64 * 1024;

  // Brings the index up to the file's present bytes. False when the file could not be
  // opened (it is missing, or unusable): it then has no records.
  bool refresh(FileStore& files, const std::string& name);

  // Adds to `scores` what reading the whole file as the last refresh found it adds: the
  // score of every record whose board equals `board`, in file order, to the score of its
  // cell. Where a kept sum cannot stand for its records at these scores, the file is read
  // whole again instead, as it is now.
  void add_scores(FileStore& files, std::string_view board, CellScores& scores) const;

  // The total of the count fields at the last refresh, folded in file order by
  // add_count_to_total from 0.
  std::int64_t count_total() const;

  // Forgets the file: the next refresh reads it from its start.
  void clear();

  std::size_t key_count() const { return table_.key_count(); }
  // The heap bytes the index holds.
  std::size_t memory_bytes() const;

 private:
  struct Tentative {
    std::string board;
    std::optional<Cell> cell;
    double score = 0.0;
    double count = 0.0;
  };

  enum class ReadOn { done, missing, changed };
  // Reads on from where the last refresh stopped. `changed` when the file changed otherwise
  // than by growing, with the index then in no useful state.
  ReadOn read_on(FileStore& files);
  void read_records(ByteReader& source, std::uint64_t expected_end);

  std::string name_;
  bool opened_ = false;  // whether identity_ tells the file read so far
  FileIdentity identity_;
  std::uint64_t seen_end_ = 0;  // how many bytes of the file were read
  std::string checked_;         // the last bytes before seen_end_, kCheckedBytes at most
  std::uint64_t resume_ = 0;    // where the first record not taken for good begins
  // The data ended at a byte 26, or a record that can never be read in full stopped the
  // reading: appended bytes change nothing.
  bool finished_ = false;
  LearnedScoreTable table_;
  std::int64_t total_ = 0;  // the counts of the records taken for good
  std::optional<Tentative> tentative_;
  std::optional<FileStatus> read_status_;  // asked right before the last reading
};

}  // namespace zantrix
