#include "learning/learned_file_reader.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "learning/board_marks.hpp"
#include "learning/learned_number.hpp"

namespace zantrix {
namespace {

constexpr char kEndOfData = 26;
constexpr std::size_t kBoardSize = 42;

// A whole line as the game writes it: quote, board, quote, comma, quote, cell, quote, comma,
// then the score and the count. Both readers of such lines check its fixed bytes from here.
struct FixedByte {
  std::size_t at;
  char byte;
};
constexpr std::size_t kBoardStart = 1;
constexpr std::size_t kCellStart = kBoardStart + kBoardSize + 3;
constexpr std::size_t kScoreStart = kCellStart + 4;
constexpr FixedByte kLineFrame[] = {
    {0, '"'},
    {kBoardStart + kBoardSize, '"'},
    {kBoardStart + kBoardSize + 1, ','},
    {kCellStart - 1, '"'},
    {kCellStart + 2, '"'},
    {kCellStart + 3, ','},
};
constexpr std::size_t kShortestWholeLine = kScoreStart + 5;  // two digits of one, a comma, CR LF

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
bool is_line_end(int c) { return c == '\r' || c == '\n'; }
// A test's outcome as 0 or 1, so that & combines several without the branch of each &&.
unsigned bit(bool test) { return static_cast<unsigned>(test); }

// The high bit of every byte of the word at p that is a double quote (plus, at most, some
// bits above a quote): non-zero exactly when the word holds a quote.
std::uint64_t quote_bits(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>('"'));
  return (x - kOnes) & ~x & kHighs;
}

// A quote inside the board would end the board field early and shift every later field.
bool board_has_quote(const char* board) {
  return (quote_bits(board) | quote_bits(board + 8) | quote_bits(board + 16) | quote_bits(board + 24) |
          quote_bits(board + 32) | quote_bits(board + kBoardSize - 8)) != 0;
}

// The length of the line at p when its score and count, from kScoreStart on, are of one or
// two digits each and it ends in CR LF within `available`, as the game writes it; otherwise
// 0. The checks are combined without branches: the digit counts vary from line to line.
std::size_t numbers_line_length(const char* p, std::size_t available) {
  if (available < kShortestWholeLine) return 0;
  const std::size_t score_end = kScoreStart + 1 + is_digit(p[kScoreStart + 1]);
  const std::size_t count_end = score_end + 2 + is_digit(p[score_end + 2]);
  if (count_end + 2 > available) return 0;
  const unsigned numbers = bit(is_digit(p[kScoreStart])) & bit(p[score_end] == ',') & bit(is_digit(p[score_end + 1])) &
                           bit(p[count_end] == '\r') & bit(p[count_end + 1] == '\n');
  return numbers * (count_end + 2);
}

// The length of the line at p when it has the form the game writes (a score and a count of
// one or two digits, CR LF), so the read rule would take exactly these four fields from
// it; otherwise 0. The data holds no byte 26: the reader cuts the data at the first one.
std::size_t whole_line_length(const char* p, std::size_t available, bool board_known_clean) {
  const std::size_t length = numbers_line_length(p, available);
  if (length == 0) return 0;
  unsigned framed = bit(p[kCellStart] != '"') & bit(p[kCellStart + 1] != '"');
  for (const FixedByte& fixed : kLineFrame) framed &= bit(p[fixed.at] == fixed.byte);
  if (framed == 0) return 0;
  if (!board_known_clean && board_has_quote(p + 1)) return 0;
  return length;
}

// The value of the one or two digits at p, and the position after them.
int small_number(const char* p, std::size_t& i) {
  const int two = is_digit(p[i + 1]);
  const int first = p[i] - '0';
  const int n = first + two * (first * 9 + (p[i + 1] - '0'));
  i += 2 + static_cast<std::size_t>(two);  // the digits and the comma or the CR
  return n;
}

void take_whole_line(const char* p, LearnedRecordView& record) {
  record.board = {p + kBoardStart, kBoardSize};
  record.cell = {p + kCellStart, 2};
  std::size_t i = kScoreStart;
  record.score = small_number(p, i);
  record.count = small_number(p, i);
}

// The fixed bytes of kLineFrame within the word read from the board's last byte on.
constexpr std::size_t kMiddleStart = kBoardStart + kBoardSize - 1;
struct WordFrame {
  std::uint64_t mask = 0;
  std::uint64_t bytes = 0;
};
constexpr WordFrame middle_frame() {
  WordFrame frame;
  for (const FixedByte& fixed : kLineFrame) {
    if (fixed.at < kMiddleStart) continue;
    const std::size_t shift = 8 * (fixed.at - kMiddleStart);
    frame.mask |= std::uint64_t{0xff} << shift;
    frame.bytes |= std::uint64_t{static_cast<unsigned char>(fixed.byte)} << shift;
  }
  return frame;
}
constexpr WordFrame kMiddleFrame = middle_frame();
static_assert(kCellStart + 3 - kMiddleStart < 8, "the word reaches the comma after the cell");
constexpr bool only_the_opening_quote_before_the_middle() {
  for (const FixedByte& fixed : kLineFrame)
    if (fixed.at < kMiddleStart && fixed.at != 0) return false;
  return true;
}
static_assert(only_the_opening_quote_before_the_middle(), "position_line checks the opening quote apart");

// The length of the line at p when it has the form the game writes with a board of "#",
// "X" and "O" only and a cell label, its record then in `out`; otherwise 0. Such a board
// and label hold no quote, so the line is whole if its frame and numbers are.
std::size_t position_line(const char* p, std::size_t available, PositionRecord& out) {
  const std::size_t length = numbers_line_length(p, available);
  if (length == 0) return 0;
  // The board's last byte to the comma after the cell at once, as a word whose low byte
  // is the first.
  std::uint64_t middle;
  std::memcpy(&middle, p + kMiddleStart, sizeof middle);
  if constexpr (std::endian::native == std::endian::big) middle = __builtin_bswap64(middle);
  const auto column = static_cast<unsigned char>((middle >> 8 * (kCellStart - kMiddleStart)) - 'A');
  const auto row = static_cast<unsigned char>((middle >> 8 * (kCellStart + 1 - kMiddleStart)) - '1');
  const unsigned framed = bit(p[kLineFrame[0].at] == kLineFrame[0].byte) &
                          bit((middle & kMiddleFrame.mask) == kMiddleFrame.bytes) & bit(column < kColumns) &
                          bit(row < kRows);
  if (framed == 0 || !board_marks(p + kBoardStart, out.x, out.o)) return 0;
  out.cell = static_cast<std::uint8_t>(Cell::at(column, row + 1).index());
  std::size_t i = kScoreStart;
  out.score = static_cast<std::uint8_t>(small_number(p, i));
  out.count = static_cast<std::uint8_t>(small_number(p, i));
  return length;
}

}  // namespace

LearnedFileReader::LearnedFileReader(ByteReader& source, std::size_t buffer_size)
    : source_(source),
      buffer_size_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(buffer_size_)) {}

bool LearnedFileReader::next(LearnedRecordView& record) { return read_next<false>(record, {}); }

bool LearnedFileReader::next_matching(LearnedRecordView& record, std::string_view board) {
  return read_next<true>(record, board);
}

std::size_t LearnedFileReader::next_position_lines(PositionRecord* records, std::size_t most) {
  if (end_ - position_ < kLongestWholeLine && !source_done_) refill();
  const char* const buffer = buffer_.get();
  std::size_t position = position_;
  std::size_t taken = 0;
  for (; taken < most; ++taken) {
    const std::size_t available = end_ - position;
    // A line cut by the end of the bytes at hand waits for the next call's refill.
    if (available < kLongestWholeLine && (taken > 0 || !source_done_)) break;
    const char* p = buffer + position;
    const std::size_t length = position_line(p, available, records[taken]);
    if (length == 0) break;
    position += length;
  }
  position_ = position;
  if (taken > 0) record_reached_end_ = false;
  return taken;
}

template <bool kMatching>
bool LearnedFileReader::read_next(LearnedRecordView& record, std::string_view board) {
  // A board with a quote, or of another length, equals no board of a whole line.
  const bool board_fits_whole_lines = board.size() == kBoardSize && board.find('"') == std::string_view::npos;
  for (;;) {
    if (end_ - position_ < kLongestWholeLine && !source_done_) refill();
    if (position_ == end_) return false;
    record_reached_end_ = false;
    const char* p = buffer_.get() + position_;
    const std::size_t available = end_ - position_;
    if constexpr (kMatching) {
      // Most records hold another position: the board is compared before anything else.
      const bool same_board = board_fits_whole_lines && available >= kShortestWholeLine &&
                              std::memcmp(p + 1, board.data(), kBoardSize) == 0;
      if (const std::size_t length = whole_line_length(p, available, same_board)) {
        position_ += length;
        if (!same_board) continue;
        take_whole_line(p, record);
        return true;
      }
    } else {
      if (const std::size_t length = whole_line_length(p, available, false)) {
        position_ += length;
        take_whole_line(p, record);
        return true;
      }
    }
    if (!read_record_by_fields(record)) {
      ended_early_ = true;
      return false;
    }
    if (!kMatching || board_.equals(board)) return true;
  }
}

void LearnedFileReader::refill() {
  if (source_done_) return;
  if (position_ > 0) {
    before_buffer_ = buffer_[position_ - 1];
    std::memmove(buffer_.get(), buffer_.get() + position_, end_ - position_);
    base_ += position_;
    end_ -= position_;
    position_ = 0;
  }
  while (end_ < buffer_size_) {
    const std::size_t got = source_.read(buffer_.get() + end_, buffer_size_ - end_);
    if (got == 0) {
      source_done_ = true;
      return;
    }
    // Byte 26 ends the data; nothing from it on is ever read.
    if (const void* stop = std::memchr(buffer_.get() + end_, kEndOfData, got)) {
      end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.get());
      source_done_ = true;
      ended_at_end_mark_ = true;
      return;
    }
    end_ += got;
  }
}

int LearnedFileReader::last_byte_taken() const {
  if (offset() == 0) return -1;
  return static_cast<unsigned char>(position_ > 0 ? buffer_[position_ - 1] : before_buffer_);
}

int LearnedFileReader::peek() {
  if (position_ == end_) {
    refill();
    if (position_ == end_) {
      record_reached_end_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

bool LearnedFileReader::read_record_by_fields(LearnedRecordView& record) {
  double score = 0.0;
  double count = 0.0;
  if (!read_text_field(board_) || !read_text_field(cell_) || !read_number_field(score) || !read_number_field(count))
    return false;
  record = {board_.view(), cell_.view(), score, count};
  return true;
}

void LearnedFileReader::skip_separator() {
  const int c = peek();
  if (c == ',') {
    ++position_;
  } else if (is_line_end(c)) {
    // CR LF and LF CR are one line end each.
    ++position_;
    if (peek() == (c == '\r' ? '\n' : '\r')) ++position_;
  }
}

bool LearnedFileReader::read_text_field(TextField& field) {
  if (peek() < 0) return false;
  field.size = 0;
  const auto keep = [&field](int c) {
    if (field.size < kKeptText) field.kept[field.size] = static_cast<char>(c);
    ++field.size;
  };
  int c = peek();
  while (c == ' ' || c == '\t') {
    ++position_;
    c = peek();
  }
  if (c == '"') {
    ++position_;
    while ((c = peek()) >= 0 && c != '"') {
      keep(c);
      ++position_;
    }
    if (c == '"') ++position_;
    while ((c = peek()) >= 0 && c != ',' && !is_line_end(c)) ++position_;
  } else {
    std::size_t trimmed = 0;
    while ((c = peek()) >= 0 && c != ',' && !is_line_end(c)) {
      keep(c);
      ++position_;
      if (c != ' ' && c != '\t') trimmed = field.size;
    }
    field.size = trimmed;
  }
  skip_separator();
  return true;
}

bool LearnedFileReader::read_number_field(double& value) {
  if (peek() < 0) return false;
  int c;
  while ((c = peek()) == ' ') ++position_;
  NumberScan scan;
  while ((c = peek()) >= 0 && scan.take(static_cast<char>(c))) ++position_;
  // The rest of the field is skipped, but blanks followed by anything other than a
  // separator end the field: that byte begins the next one.
  while ((c = peek()) >= 0) {
    if (c == ',' || is_line_end(c)) {
      skip_separator();
      break;
    }
    if (c == ' ') {
      while ((c = peek()) == ' ') ++position_;
      if (c >= 0 && c != ',' && !is_line_end(c)) break;
      continue;
    }
    ++position_;
  }
  const NumberScan::Reading reading = scan.finish();
  if (reading.outcome == NumberScan::Outcome::too_large) {
    // Only a separator or another field's byte ended the field before the data ended.
    stopped_by_number_ = c >= 0;
    return false;
  }
  value = reading.value;
  return true;
}

}  // namespace zantrix
