#include "learning/learned_index.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "learning/learn_file_reader.hpp"
#include "learning/record_sums.hpp"

namespace zantrix {
namespace {

// A file read on from `start`, which compares the bytes from `checked_from` with those
// read there last time, and keeps the last kCheckedBytes it passes on. Once the comparison
// succeeded, bytes up to the end of the last reading are those of `expected`: only bytes
// past it are copied, so a refresh that finds nothing new copies nothing.
class CheckedSource : public ByteReader {
 public:
  CheckedSource(ByteReader& file, std::uint64_t start, std::uint64_t checked_from, std::string_view expected)
      : file_(file), offset_(start), checked_from_(checked_from), expected_(expected) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t got = file_.read(buffer, size);
    compare(buffer, got);
    keep(buffer, got);
    offset_ += got;
    return got;
  }

  // Reads on to `offset`, passing nothing on; false when the file ends before.
  bool skip_to(std::uint64_t offset) {
    // Pieces as large as the checked bytes, which the file store reads straight into.
    constexpr std::size_t kPiece = LearnedIndex::kCheckedBytes;
    std::unique_ptr<char[]> scratch;
    while (offset_ < offset) {
      if (!scratch) scratch = std::make_unique_for_overwrite<char[]>(kPiece);
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, offset - offset_));
      if (read(scratch.get(), size) == 0) return false;
    }
    return true;
  }

  // True once every expected byte was read and equal.
  bool matched() { return skip_to(checked_from_ + expected_.size()) && !differs_; }

  std::uint64_t offset() const { return offset_; }
  // The last kCheckedBytes before offset(), or all of them; only once matched().
  std::string last_bytes() const {
    constexpr std::size_t kKept = LearnedIndex::kCheckedBytes;
    if (recent_.size() >= kKept) return recent_.substr(recent_.size() - kKept);
    const std::size_t before = std::min(expected_.size(), kKept - recent_.size());
    std::string bytes;
    bytes.reserve(before + recent_.size());
    bytes.append(expected_.substr(expected_.size() - before));
    bytes.append(recent_);
    return bytes;
  }

 private:
  void compare(const char* bytes, std::size_t size) {
    const std::uint64_t from = std::max(offset_, checked_from_);
    const std::uint64_t to = std::min(offset_ + size, checked_from_ + expected_.size());
    if (from < to && std::memcmp(bytes + (from - offset_), expected_.data() + (from - checked_from_), to - from) != 0)
      differs_ = true;
  }

  // Keeps the bytes past the end of the last reading, the last kCheckedBytes of them.
  void keep(const char* bytes, std::size_t size) {
    constexpr std::size_t kKept = LearnedIndex::kCheckedBytes;
    const std::uint64_t last_end = checked_from_ + expected_.size();
    if (offset_ + size <= last_end) return;
    if (offset_ < last_end) {
      bytes += last_end - offset_;
      size -= static_cast<std::size_t>(last_end - offset_);
    }
    if (size >= kKept) {
      recent_.assign(bytes + size - kKept, kKept);
      return;
    }
    recent_.append(bytes, size);
    if (recent_.size() >= 2 * kKept) recent_.erase(0, recent_.size() - kKept);
  }

  ByteReader& file_;
  std::uint64_t offset_;
  const std::uint64_t checked_from_;
  const std::string_view expected_;
  bool differs_ = false;
  std::string recent_;  // bytes past the end of the last reading
};

// Below it add_count_to_total adds a count of 1 exactly.
constexpr std::int64_t kSmallTotal = std::int64_t{1} << 52;

// Records beyond the first refresh are few: a smaller buffer than the full read's.
constexpr std::size_t kReadOnBuffer = 64 * 1024;
// A reading at least this long reads in larger pieces: fewer calls, and fewer copies of the
// last bytes kept for the next check.
constexpr std::uint64_t kLongReading = 8 * 1024 * 1024;
constexpr std::size_t kLongReadingBuffer = 1024 * 1024;
// Written lines taken from the reader at one call.
constexpr std::size_t kLinesAtOnce = 256;

// The same file, as it was at the reading: every field the same, and its last write (as
// the stamps tell it) too long before the reading to share a tick with a later write.
bool unchanged_since(const FileStatus& read, const FileStatus& now) {
  return now.identity == read.identity && now.modified == read.modified && now.changed == read.changed &&
         now.modified < read.taken - read.granularity;
}

// The same file and length, a time moved: possibly bytes changed anywhere.
bool rewritten_in_place(const FileStatus& read, const FileStatus& now) {
  return now.identity == read.identity && (now.modified != read.modified || now.changed != read.changed);
}

}  // namespace

bool LearnedIndex::refresh(FileStore& files, const std::string& name) {
  if (name != name_) {
    clear();
    name_ = name;
  }
  try {
    const std::optional<FileStatus> status = files.status(name_);
    if (opened_ && status && read_status_) {
      if (unchanged_since(*read_status_, *status)) return true;
      if (rewritten_in_place(*read_status_, *status)) clear();
    }
    ReadOn outcome = read_on(files);
    if (outcome == ReadOn::changed) {
      clear();
      outcome = read_on(files);
    }
    if (outcome == ReadOn::done) read_status_ = status;
    return outcome == ReadOn::done;
  } catch (...) {
    clear();
    throw;
  }
}

LearnedIndex::ReadOn LearnedIndex::read_on(FileStore& files) {
  const std::uint64_t checked_from = seen_end_ - checked_.size();
  const std::uint64_t start = finished_ ? checked_from : std::min(resume_, checked_from);
  const OpenedFile opened = files.open_read_from(name_, start);
  if (!opened.reader) {
    clear();
    return ReadOn::missing;
  }
  const FileIdentity& now = opened.identity;
  if (opened_ && (now.device != identity_.device || now.inode != identity_.inode || now.size < seen_end_))
    return ReadOn::changed;
  CheckedSource source(*opened.reader, start, checked_from, checked_);
  if (!finished_) {
    if (!source.skip_to(resume_)) return ReadOn::changed;
    // Nothing past the records taken for good: no record to read.
    if (resume_ < now.size) read_records(source, now.size);
  }
  if (!source.matched()) return ReadOn::changed;
  opened_ = true;
  identity_ = now;
  // With no byte past the last reading, the checked bytes stay as they are.
  if (source.offset() != seen_end_) checked_ = source.last_bytes();
  seen_end_ = source.offset();
  return ReadOn::done;
}

void LearnedIndex::read_records(ByteReader& source, std::uint64_t expected_end) {
  tentative_.reset();
  const std::uint64_t base = resume_;
  const std::uint64_t expected = expected_end > base ? expected_end - base : 0;
  // The table grows with the distinct keys it meets: the computer's own games repeat their
  // positions so often that room for one key per record would mostly stay empty.
  LearnFileReader reader(source, expected >= kLongReading ? kLongReadingBuffer : kReadOnBuffer);
  std::array<PositionRecord, kLinesAtOnce> lines;
  LearnRecordView record;
  for (;;) {
    // The lines the game writes, nearly all of a file, are taken by the group. Such a line
    // is never tentative, and its count, below 100, adds exactly to a total of that size.
    if (const std::size_t taken = reader.next_position_lines(lines.data(), lines.size())) {
      for (std::size_t i = 0; i < taken; ++i)
        total_ = total_ > -kSmallTotal && total_ < kSmallTotal ? total_ + lines[i].count
                                                               : add_count_to_total(total_, lines[i].count);
      table_.add_positions(lines.data(), taken);
      resume_ = base + reader.offset();
      continue;
    }
    if (!reader.next(record)) {
      // A number out of range, read in full, stops every later reading at the same place.
      finished_ = reader.ended_at_end_mark() || (reader.ended_early() && !reader.record_reached_end());
      break;
    }
    const std::optional<Cell> cell = record.board.size() == kCells ? Cell::parse(record.cell) : std::nullopt;
    if (reader.record_reached_end() && !reader.ended_at_end_mark()) {
      tentative_ = Tentative{std::string(record.board), cell, record.score, record.count};
      break;
    }
    total_ = add_count_to_total(total_, record.count);
    if (cell) table_.add(record.board, *cell, record.score);
    resume_ = base + reader.offset();
  }
}

void LearnedIndex::add_scores(FileStore& files, std::string_view board, CellScores& scores) const {
  // A file the last refresh could not open has no records.
  if (!opened_) return;
  CellScores added = scores;
  if (board.size() != kCells || !table_.add_to(board, added)) {
    // A sum that cannot stand for its records at these scores, or a board no record of the
    // table can have: every record is added in turn.
    if (const std::unique_ptr<ByteReader> source = files.open_read(name_)) add_matching_scores(*source, board, scores);
    return;
  }
  if (tentative_ && tentative_->cell && tentative_->board == board) added[*tentative_->cell] += tentative_->score;
  scores = added;
}

std::int64_t LearnedIndex::count_total() const {
  return tentative_ ? add_count_to_total(total_, tentative_->count) : total_;
}

void LearnedIndex::clear() {
  opened_ = false;
  identity_ = {};
  seen_end_ = 0;
  checked_.clear();
  resume_ = 0;
  finished_ = false;
  table_.clear();
  total_ = 0;
  tentative_.reset();
  read_status_.reset();
}

std::size_t LearnedIndex::memory_bytes() const {
  return table_.memory_bytes() + checked_.capacity() + (tentative_ ? tentative_->board.capacity() : 0);
}

}  // namespace zantrix
