#include "learning/learned_index.hpp"

#include <algorithm>
#include <cstring>

#include "learning/learn_file_reader.hpp"
#include "learning/learned_scores.hpp"
#include "learning/learned_totals.hpp"

namespace zantrix {
namespace {

// A file read on from `start`, which compares the bytes from `checked_from` with those
// read there last time, and keeps the last kCheckedBytes it passes on.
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
    std::array<char, 16 * 1024> scratch;
    while (offset_ < offset)
      if (read(scratch.data(), static_cast<std::size_t>(std::min<std::uint64_t>(scratch.size(), offset - offset_))) ==
          0)
        return false;
    return true;
  }

  // True once every expected byte was read and equal.
  bool matched() { return skip_to(checked_from_ + expected_.size()) && !differs_; }

  std::uint64_t offset() const { return offset_; }
  std::string last_bytes() const {
    return recent_.substr(recent_.size() - std::min(recent_.size(), LearnedIndex::kCheckedBytes));
  }

 private:
  void compare(const char* bytes, std::size_t size) {
    const std::uint64_t from = std::max(offset_, checked_from_);
    const std::uint64_t to = std::min(offset_ + size, checked_from_ + expected_.size());
    if (from < to && std::memcmp(bytes + (from - offset_), expected_.data() + (from - checked_from_), to - from) != 0)
      differs_ = true;
  }

  void keep(const char* bytes, std::size_t size) {
    constexpr std::size_t kKept = LearnedIndex::kCheckedBytes;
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
  std::string recent_;
};

// Records beyond the first refresh are few: a smaller buffer than the full read's.
constexpr std::size_t kReadOnBuffer = 64 * 1024;

}  // namespace

void LearnedIndex::refresh(FileStore& files, const std::string& name) {
  if (name != name_) {
    clear();
    name_ = name;
  }
  if (read_on(files)) return;
  clear();
  read_on(files);
}

bool LearnedIndex::read_on(FileStore& files) {
  const std::uint64_t checked_from = seen_end_ - checked_.size();
  const std::uint64_t start = finished_ ? checked_from : std::min(resume_, checked_from);
  const OpenedFile opened = files.open_read_from(name_, start);
  if (!opened.reader) {
    clear();
    return true;
  }
  const FileIdentity& now = opened.identity;
  if (opened_ && (now.device != identity_.device || now.inode != identity_.inode || now.size < seen_end_)) return false;
  CheckedSource source(*opened.reader, start, checked_from, checked_);
  if (!finished_) {
    if (resume_ == 0) table_.reserve(static_cast<std::size_t>(now.size / 55));
    if (!source.skip_to(resume_)) return false;
    read_records(source);
  }
  if (!source.matched()) return false;
  opened_ = true;
  identity_ = now;
  seen_end_ = source.offset();
  checked_ = source.last_bytes();
  return true;
}

void LearnedIndex::read_records(ByteReader& source) {
  tentative_.reset();
  LearnFileReader reader(source, resume_ == 0 ? LearnFileReader::kDefaultBufferSize : kReadOnBuffer);
  const std::uint64_t base = resume_;
  LearnRecordView record;
  for (;;) {
    if (!reader.next(record)) {
      // A number out of range, read in full, stops every later reading at the same place.
      finished_ = reader.ended_at_end_mark() || (reader.ended_early() && !reader.record_reached_end());
      return;
    }
    const std::optional<int> cell =
        record.board.size() == kCells ? parse_cell_label(record.cell) : std::optional<int>{};
    if (reader.record_reached_end() && !reader.ended_at_end_mark()) {
      tentative_ = Tentative{std::string(record.board), cell, record.score, record.count};
      return;
    }
    total_ = add_count_to_total(total_, record.count);
    if (cell) table_.add(record.board, *cell, record.score);
    resume_ = base + reader.offset();
  }
}

void LearnedIndex::add_scores(FileStore& files, const std::string& name, std::string_view board,
                              std::array<double, kCells>& scores) {
  refresh(files, name);
  std::array<double, kCells> added = scores;
  if (board.size() != kCells || !table_.add_to(board, added)) {
    // A sum that cannot stand for its records at these scores, or a board no record of the
    // table can have: every record is added in turn.
    if (const std::unique_ptr<ByteReader> source = files.open_read(name)) add_matching_scores(*source, board, scores);
    return;
  }
  if (tentative_ && tentative_->cell && tentative_->board == board)
    added[static_cast<std::size_t>(*tentative_->cell)] += tentative_->score;
  scores = added;
}

std::int64_t LearnedIndex::count_total(FileStore& files, const std::string& name) {
  refresh(files, name);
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
}

std::size_t LearnedIndex::memory_bytes() {
  return table_.memory_bytes() + checked_.capacity() + (tentative_ ? tentative_->board.capacity() : 0);
}

}  // namespace zantrix
