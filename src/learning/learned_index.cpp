#include "learning/learned_index.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <memory>

#include "learning/learned_file_reader.hpp"
#include "learning/prefix_hash.hpp"
#include "learning/record_sums.hpp"

namespace zantrix {
namespace {

// A file read on from `start`, which compares the bytes from `tail_from` with those
// read there last time, and keeps the last kTailBytes it passes on. Once the comparison
// succeeded, bytes up to the end of the last reading are those of `expected`: only bytes
// past it are copied, so a refresh that finds nothing new copies nothing. It takes on
// `hash`, a hash of the file's bytes before some offset at or past `start`, with the bytes
// past that offset; given `verified`, the hash of every byte of the last reading, a
// reading from the start compares each byte before the end of the last reading too.
class ComparingSource : public ByteReader {
 public:
  ComparingSource(ByteReader& file, std::uint64_t start, std::uint64_t tail_from, std::string_view expected,
                  const PrefixHash& hash, const PrefixHash* verified)
      : file_(file), offset_(start), tail_from_(tail_from), expected_(expected), hash_(hash), verified_(verified) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t got = file_.read(buffer, size);
    compare(buffer, got);
    keep(buffer, got);
    take_hash(buffer, got);
    offset_ += got;
    return got;
  }

  // Reads on to `offset`, passing nothing on; false when the file ends before.
  bool skip_to(std::uint64_t offset) {
    // Pieces as large as the tail, which the disk's store reads straight into.
    constexpr std::size_t kPiece = LearnedIndex::kTailBytes;
    static_assert(kPiece >= kFileReadChunk, "a piece smaller than the store's chunk is copied through it");
    std::unique_ptr<char[]> scratch;
    while (offset_ < offset) {
      if (!scratch) scratch = std::make_unique_for_overwrite<char[]>(kPiece);
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, offset - offset_));
      if (read(scratch.get(), size) == 0) return false;
    }
    return true;
  }

  // True once every expected byte was read and equal.
  bool matched() { return skip_to(tail_from_ + expected_.size()) && !differs_; }

  std::uint64_t offset() const { return offset_; }
  // The hash of every byte before offset().
  const PrefixHash& hash() const { return hash_; }
  // The last kTailBytes before offset(), or all of them; only once matched().
  std::string last_bytes() const {
    constexpr std::size_t kKept = LearnedIndex::kTailBytes;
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
    const std::uint64_t from = std::max(offset_, tail_from_);
    const std::uint64_t to = std::min(offset_ + size, tail_from_ + expected_.size());
    if (from < to && std::memcmp(bytes + (from - offset_), expected_.data() + (from - tail_from_), to - from) != 0)
      differs_ = true;
  }

  void take_hash(const char* bytes, std::size_t size) {
    const std::uint64_t end = offset_ + size;
    if (end <= hash_.size()) return;
    bytes += hash_.size() - offset_;
    if (verified_ && hash_.size() < verified_->size() && end >= verified_->size()) {
      const auto before = static_cast<std::size_t>(verified_->size() - hash_.size());
      hash_.add(bytes, before);
      if (!(hash_ == *verified_)) differs_ = true;
      bytes += before;
    }
    hash_.add(bytes, static_cast<std::size_t>(end - hash_.size()));
  }

  // Keeps the bytes past the end of the last reading, the last kTailBytes of them.
  void keep(const char* bytes, std::size_t size) {
    constexpr std::size_t kKept = LearnedIndex::kTailBytes;
    const std::uint64_t last_end = tail_from_ + expected_.size();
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
  const std::uint64_t tail_from_;
  const std::string_view expected_;
  bool differs_ = false;
  std::string recent_;  // bytes past the end of the last reading
  PrefixHash hash_;
  const PrefixHash* verified_;
};

// The bytes of the game's own append, read as the file would give them.
class AppendedBytes : public ByteReader {
 public:
  explicit AppendedBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size());
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
};

// The total after the counts of `lines`, as add_count_to_total takes them one by one. Each
// count is below 256: while the total stays within 2^52 each step adds exactly, so their
// sum added at once gives the same, at a fraction of the cost of a first reading's lines.
std::int64_t add_line_counts(std::int64_t total, const PositionRecord* lines, std::size_t size) {
  constexpr std::int64_t kExact = std::int64_t{1} << 52;
  std::int64_t counts = 0;
  for (std::size_t i = 0; i < size; ++i) counts += lines[i].count;
  if (total > -kExact && total < kExact - counts) return total + counts;
  for (std::size_t i = 0; i < size; ++i) total = add_count_to_total(total, lines[i].count);
  return total;
}

// Records beyond the first refresh are few: a smaller buffer than the full read's.
constexpr std::size_t kReadOnBuffer = 64 * 1024;
// A reading at least this long reads in larger pieces: fewer calls, and fewer copies of the
// last bytes kept for the next tail compare.
constexpr std::uint64_t kLongReading = 8 * 1024 * 1024;
constexpr std::size_t kLongReadingBuffer = 1024 * 1024;
// Written lines taken from the reader at one call.
constexpr std::size_t kLinesAtOnce = 256;

}  // namespace

bool LearnedIndex::refresh(FileStore& files, const std::string& name, RefreshPace pace) {
  if (name != name_) {
    clear();
    name_ = name;
  }
  try {
    const std::optional<FileStatus> status = files.status(name_);
    // No status: what stands under the name is asked before any open, which a pipe or a
    // device would otherwise get at every move; only a regular file is opened.
    if (!status && files.kind_of(name_) != FileKind::regular) {
      clear();
      return false;
    }
    // A first reading reads every byte; without a status every later one reads on,
    // comparing the last bytes.
    ReadingPlan plan{opened_ ? FileReading::read_on : FileReading::from_start, false};
    if (opened_ && status && known_) plan = plan_reading(*known_, *status, pace);
    if (plan.reading == FileReading::none) return true;
    if (plan.reading == FileReading::from_start) clear();
    ReadOutcome outcome = read_file(files, plan.verify);
    if (outcome == ReadOutcome::changed) {
      clear();
      plan = {FileReading::from_start, false};
      outcome = read_file(files, false);
    }
    if (outcome == ReadOutcome::done)
      known_ = status ? std::optional<KnownFile>(known_after_reading(known_, *status, plan)) : std::nullopt;
    check_invariants();
    return outcome == ReadOutcome::done;
  } catch (...) {
    clear();
    throw;
  }
}

void LearnedIndex::take_own_append(const std::string& name, std::string_view bytes, const AppendedStatus& status) {
  const FileIdentity& before = status.before.identity;
  const FileIdentity& after = status.after.identity;
  // Only bytes that follow the very bytes the index read, and end where the file ends, are
  // taken as read; anything else is read from the file at the next refresh.
  if (name != name_ || !opened_ || !known_ || tentative_ || finished_ || resume_ != seen_end_ ||
      before.size != seen_end_ || !continues_known(*known_, status.before) || !same_file(after, before) ||
      after.size != before.size + bytes.size())
    return;
  try {
    AppendedBytes appended(bytes);
    if (!take_bytes(appended, seen_end_, after.size, false)) {
      clear();
      return;
    }
  } catch (...) {
    clear();
    throw;
  }
  identity_ = after;
  known_ = known_after_own_append(*known_, status.after);
  check_invariants();
}

bool LearnedIndex::takes_every_byte_of(const std::string& name, const FileStatus& status) const {
  // A tentative record ran to the end of the data; one cut short left resume_ before it.
  return name == name_ && opened_ && known_ && !tentative_ && !finished_ && resume_ == seen_end_ &&
         status.identity.size == seen_end_ && continues_known(*known_, status);
}

LearnedIndex::ReadOutcome LearnedIndex::read_file(FileStore& files, bool verify) {
  const std::uint64_t tail_from = seen_end_ - tail_.size();
  const std::uint64_t start = verify ? 0 : finished_ ? tail_from : std::min(resume_, tail_from);
  const OpenedFile opened = files.open_read_from(name_, start);
  if (!opened.reader) {
    clear();
    return ReadOutcome::missing;
  }
  const FileIdentity& now = opened.identity;
  if (opened_ && (!same_file(now, identity_) || now.size < seen_end_)) return ReadOutcome::changed;
  if (!take_bytes(*opened.reader, start, now.size, verify)) return ReadOutcome::changed;
  identity_ = now;
  return ReadOutcome::done;
}

bool LearnedIndex::take_bytes(ByteReader& file, std::uint64_t start, std::uint64_t file_size, bool verify) {
  const std::uint64_t tail_from = seen_end_ - tail_.size();
  ComparingSource source(file, start, tail_from, tail_, verify ? PrefixHash{} : hash_, verify ? &hash_ : nullptr);
  if (!finished_) {
    if (!source.skip_to(resume_)) return false;
    // Nothing past the records taken for good: no record to read.
    if (resume_ < file_size) read_records(source, file_size);
  }
  if (!source.matched()) return false;
  opened_ = true;
  // With no byte past the last reading, the tail stays as it is.
  if (source.offset() != seen_end_) tail_ = source.last_bytes();
  seen_end_ = source.offset();
  hash_ = source.hash();
  return true;
}

void LearnedIndex::read_records(ByteReader& source, std::uint64_t expected_end) {
  tentative_.reset();
  const std::uint64_t base = resume_;
  const std::uint64_t expected = expected_end > base ? expected_end - base : 0;
  // The table grows with the distinct keys it meets: the computer's own games repeat their
  // positions so often that room for one key per record would mostly stay empty.
  LearnedFileReader reader(source, expected >= kLongReading ? kLongReadingBuffer : kReadOnBuffer);
  std::array<PositionRecord, kLinesAtOnce> lines;
  LearnedRecordView record;
  for (;;) {
    // The lines the game writes, nearly all of a file, are taken by the group. Such a line
    // is never tentative.
    if (const std::size_t taken = reader.next_position_lines(lines.data(), lines.size())) {
      total_ = add_line_counts(total_, lines.data(), taken);
      table_.add_positions(lines.data(), taken);
      resume_ = base + reader.offset();
      continue;
    }
    if (!reader.next(record)) {
      // A number out of range, read in full, stops every later reading at the same place.
      finished_ = reader.ended_at_end_mark() || reader.stopped_by_number();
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
  tail_.clear();
  resume_ = 0;
  finished_ = false;
  table_.clear();
  total_ = 0;
  tentative_.reset();
  known_.reset();
  hash_ = {};
}

void LearnedIndex::check_invariants() const {
  assert(resume_ <= seen_end_);
  assert(hash_.size() == seen_end_);
  assert(tail_.size() == std::min<std::uint64_t>(seen_end_, kTailBytes));
  assert(!(tentative_ && finished_));
  assert(opened_ || (seen_end_ == 0 && total_ == 0 && table_.key_count() == 0 && !tentative_ && !known_));
}

std::size_t LearnedIndex::memory_bytes() const {
  return table_.memory_bytes() + tail_.capacity() + (tentative_ ? tentative_->board.capacity() : 0);
}

}  // namespace zantrix
