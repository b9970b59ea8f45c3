#include "learning/learned_file_ending.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "learning/learned_file_reader.hpp"
#include "learning/learned_index.hpp"
#include "learning/learned_record.hpp"

namespace zantrix {
namespace {

constexpr char kEndMark = 26;

// Passes a file's bytes on to its reader, and notes what the reader does not tell: where
// the first byte 26 lies, whether any other byte follows it, and the file's length.
class EndMarkWatch : public ByteReader {
 public:
  explicit EndMarkWatch(ByteReader& file) : file_(file) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t got = file_.read(buffer, size);
    note(buffer, got);
    return got;
  }

  // Reads on to the end of the file, which the reader leaves unread after a byte 26.
  void read_rest() {
    std::array<char, 4096> piece;
    while (read(piece.data(), piece.size()) > 0) {
    }
  }

  std::uint64_t size() const { return size_; }
  bool other_bytes_after_mark() const { return other_after_mark_; }

 private:
  void note(const char* bytes, std::size_t size) {
    const char* const end = bytes + size;
    if (!mark_seen_) {
      const char* mark = static_cast<const char*>(std::memchr(bytes, kEndMark, size));
      mark_seen_ = mark != nullptr;
      bytes = mark_seen_ ? mark : end;
    }
    other_after_mark_ = other_after_mark_ || std::any_of(bytes, end, [](char c) { return c != kEndMark; });
    size_ += size;
  }

  ByteReader& file_;
  std::uint64_t size_ = 0;
  bool mark_seen_ = false;
  bool other_after_mark_ = false;
};

}  // namespace

LearnedEnding learned_file_ending(ByteReader& file) {
  EndMarkWatch watch(file);
  LearnedFileReader reader(watch);
  std::array<PositionRecord, 256> lines;
  LearnedRecordView record;
  std::uint64_t taken_end = 0;  // the end of the last record taken
  int last_byte = -1;           // of that record
  for (;;) {
    if (reader.next_position_lines(lines.data(), lines.size()) > 0) {
      taken_end = reader.offset();
      last_byte = '\n';
      continue;
    }
    if (!reader.next(record)) break;
    taken_end = reader.offset();
    last_byte = reader.last_byte_taken();
  }
  watch.read_rest();
  LearnedEnding ending;
  ending.size = watch.size();
  ending.mend.keep = ending.size;
  // A number out of range stops every reading where it stands unless its field ran to the
  // end of the data; a byte 26 ends the data before the bytes after it.
  const bool stopped_by_number = reader.stopped_by_number();
  if (stopped_by_number || watch.other_bytes_after_mark()) {
    ending.read_up_to = taken_end;
    ending.stopped_by_number = stopped_by_number;
    return ending;
  }
  ending.mend.keep = taken_end;
  // A count that ran to the end: CR LF after it leaves its number as it reads.
  ending.mend.line_end = taken_end > 0 && last_byte != '\r' && last_byte != '\n' && last_byte != ',';
  return ending;
}

bool LearnedEndingCheck::needs_no_mend(const FileStatus& locked) const {
  return known_ && known_->takes_every_byte_of(name_, locked);
}

EndingMend LearnedEndingCheck::mend(ByteReader& file, std::uint64_t size) const {
  found_ = learned_file_ending(file);
  // Bytes the store did not give, or more than it counted, are no file to mend.
  if (found_->size != size) return {size, false};
  return found_->mend;
}

}  // namespace zantrix
