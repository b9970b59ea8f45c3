#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/cell.hpp"
#include "board/cell_scores.hpp"
#include "learning/learned_file_change.hpp"
#include "learning/learned_score_table.hpp"
#include "learning/prefix_hash.hpp"
#include "platform/file_store.hpp"

namespace zantrix {

// What reading a whole learned-data file gives, the scores that match a board and the
// total of the count fields, kept up to date by reading only what was appended since.
//
// Every refresh first asks the file's status, and plan_reading tells from it what to read
// (see learned_file_change.hpp): often nothing at all. A reading on opens the file, reads
// it from the start of the first record whose reading may still change, and closes it.
// That record is the last one read: a record read up to the end of the data (a field that
// appended bytes would lengthen, a CR that could become CR LF, a record cut short) is only
// tentative, counted as it reads now and read again next time. The file is read again from
// its start when it may have changed otherwise than by growing: another file under the
// name, a shorter file, a time moved at the same length, other bytes in the last
// kTailBytes before the end read last time, or other bytes anywhere before it when the
// whole is compared after another writer's growth. The game's own append is taken from the
// bytes it wrote (take_own_append), unread. An edit in place that keeps every field of the
// status (one within a stamp's tick of a reading or of the game's write) and lies further
// back than kTailBytes is the only one not seen.
class LearnedIndex {
 public:
  static constexpr std::size_t kTailBytes = 64 * 1024;

  // Brings the index up to the file's present bytes. False when the file could not be
  // opened (it is missing, or unusable): it then has no records. A name under which the
  // store tells no regular file is never opened.
  // A paced refresh, at a move, may put off the comparisons of the bytes that the statuses
  // cannot rule out (see plan_reading); a complete one, for the totals, makes them all.
  bool refresh(FileStore& files, const std::string& name, RefreshPace pace = RefreshPace::paced);

  // The game appended `bytes` to the file `name`, which its lock found and left as
  // `status` tells. When those bytes follow the very bytes the index read, it takes them as
  // read, so that no refresh reads them as another writer's growth nor verifies for them:
  // the next ones only make the tail compare once a tick, as after any recent write.
  // Otherwise it leaves them to be read as another writer's.
  void take_own_append(const std::string& name, std::string_view bytes, const AppendedStatus& status);

  // Whether the file `name`, found as `status`, is the one the index last read or wrote,
  // at the same size and stamps, and its reading took a last record that ends with its
  // separator at the file's last byte: bytes appended then begin a record of their own.
  bool takes_every_byte_of(const std::string& name, const FileStatus& status) const;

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

  enum class ReadOutcome { done, missing, changed };
  // Reads on from where the last refresh stopped. `changed` when the file changed otherwise
  // than by growing, with the index then in no useful state.
  // With `verify` it reads from the start and compares every byte read last time.
  ReadOutcome read_file(FileStore& files, bool verify);
  // Takes the bytes of `file` from `start`, of a file `file_size` long, as read_file reads
  // them; false when they show the file changed otherwise than by growing.
  bool take_bytes(ByteReader& file, std::uint64_t start, std::uint64_t file_size, bool verify);
  void read_records(ByteReader& source, std::uint64_t expected_end);

  // Holds the invariants below at the end of refresh and take_own_append, the calls that
  // read or take bytes (asserted in debug builds).
  void check_invariants() const;

  // The state, and what holds between its members:
  // - Until a reading opened the file (!opened_), every member but name_ is as clear()
  //   leaves it.
  // - Bytes [0, seen_end_) are those the index read or wrote itself: hash_ covers exactly
  //   them, and tail_ is their last min(seen_end_, kTailBytes).
  // - resume_ <= seen_end_. table_ and total_ hold exactly the records that begin before
  //   resume_, the records taken for good; the bytes from resume_ to seen_end_ are read
  //   again at the next reading.
  // - tentative_ is the one record from resume_ that ran to seen_end_, the end of the data
  //   then: counted in the scores and the total as it reads now, kept out of table_ and
  //   total_. It is none when finished_.
  // - finished_: nothing past resume_ can ever become a record (a byte 26 ended the data,
  //   or a number out of range stopped the reading), so the bytes past seen_end_ are only
  //   compared, never read as records.
  // - known_, when there, is the file's status at which its bytes [0, seen_end_) were, and
  //   the times of the last comparisons (see KnownFile); identity_ is the file's identity when
  //   it was last opened or written.
  std::string name_;
  bool opened_ = false;
  FileIdentity identity_;
  std::uint64_t seen_end_ = 0;
  std::string tail_;
  std::uint64_t resume_ = 0;
  bool finished_ = false;
  LearnedScoreTable table_;
  std::int64_t total_ = 0;
  std::optional<Tentative> tentative_;
  std::optional<KnownFile> known_;
  PrefixHash hash_;
};

}  // namespace zantrix
