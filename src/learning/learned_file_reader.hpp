#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "learning/learned_record.hpp"
#include "platform/file_store.hpp"

namespace zantrix {

// Reads the records of a learned-data file in one streaming pass by the files' one read
// rule: a record is the next four fields (board and cell as texts, score and count as
// numbers), a field ends at a comma or a line end (CR LF, LF CR, CR or LF), the data ends at
// the end of the file or at its first byte 26. A line in the form the game writes is taken
// whole at once; any other line is read field by field.
class LearnedFileReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 256 * 1024;
  // Longest line that is taken whole (two-digit score and count).
  static constexpr std::size_t kLongestWholeLine = 57;

  explicit LearnedFileReader(ByteReader& source, std::size_t buffer_size = kDefaultBufferSize);

  // Reads the next record. False at the end of the data, or when the next record cannot be
  // read in full (see ended_early).
  bool next(LearnedRecordView& record);
  // Reads on to the next record whose board equals `board`, skipping the others unparsed.
  bool next_matching(LearnedRecordView& record, std::string_view board);
  // Reads the next records, at most `most` of them, while each is a line in the form the
  // game writes that holds a PositionRecord; returns how many went to `records`. 0 when the
  // next record is of another form (next() reads it) or the data ended. A long run of such
  // lines costs one call per group, and no text is kept.
  std::size_t next_position_lines(PositionRecord* records, std::size_t most);

  // True when the reading stopped at a record that could not be read in full: the data
  // ended before one of its fields began, or a number was out of the readable range.
  // Such a record is not returned, and nothing after it is read.
  bool ended_early() const { return ended_early_; }
  // True when the reading stopped at a number out of the readable range whose field ended
  // before the end of the data: no byte after the data can change where every reading
  // stops. A field that runs to the end of the data, with no line end after it, is of a
  // record cut short instead, as when the data ends before a field.
  bool stopped_by_number() const { return stopped_by_number_; }

  // Bytes of the source taken so far: after a record is returned, the offset of its end.
  std::uint64_t offset() const { return base_ + position_; }
  // True when the last record returned, or the one that could not be read, was read up to
  // the end of the data: more bytes after it could have made it read otherwise (a field
  // that would go on, a CR that would become CR LF). The whole-line form never is.
  bool record_reached_end() const { return record_reached_end_; }
  // True when the data ended at a byte 26: bytes after it can never change the reading.
  bool ended_at_end_mark() const { return ended_at_end_mark_; }
  // The byte just before offset(), or -1 at the start: after a record is returned, the
  // last byte of that record, which tells whether a separator ended it.
  int last_byte_taken() const;

  // Texts longer than this are kept as their first kKeptText bytes; none of them can equal
  // a board or a cell label.
  static constexpr std::size_t kKeptText = 64;

 private:
  struct TextField {
    std::array<char, kKeptText> kept{};
    std::size_t size = 0;  // the whole text's length, even when longer than kept
    std::string_view view() const { return {kept.data(), size < kKeptText ? size : kKeptText}; }
    bool equals(std::string_view text) const { return size == text.size() && size <= kKeptText && view() == text; }
  };

  template <bool kMatching>
  bool read_next(LearnedRecordView& record, std::string_view board);

  void refill();
  int peek();
  bool read_record_by_fields(LearnedRecordView& record);
  bool read_text_field(TextField& field);
  bool read_number_field(double& value);
  void skip_separator();

  ByteReader& source_;
  // Only the bytes from position_ to end_ are ever read: the rest need no first value.
  std::size_t buffer_size_;
  std::unique_ptr<char[]> buffer_;
  std::uint64_t base_ = 0;  // the source offset of buffer_[0]
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  char before_buffer_ = 0;  // the byte before buffer_[0], once the buffer moved on
  bool source_done_ = false;
  bool ended_early_ = false;
  bool stopped_by_number_ = false;
  bool record_reached_end_ = false;
  bool ended_at_end_mark_ = false;
  TextField board_;
  TextField cell_;
};

}  // namespace zantrix
