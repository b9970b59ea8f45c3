#include "learning/learned_torn_line.hpp"

#include <array>

#include "learning/learned_file_reader.hpp"
#include "learning/learned_record.hpp"

namespace zantrix {

std::size_t LearnedTornLineCheck::longest_line() const { return LearnedFileReader::kLongestWholeLine; }

bool LearnedTornLineCheck::may_cut(ByteReader& file, std::uint64_t line_start) const {
  LearnedFileReader reader(file);
  std::array<PositionRecord, 256> lines;
  LearnedRecordView record;
  for (;;) {
    // A record taken counts, and with it every byte up to its end.
    if (reader.next_position_lines(lines.data(), lines.size()) == 0 && !reader.next(record)) break;
    if (reader.offset() > line_start) return false;
  }
  // Not a number out of range, which ends every reading where it stands whatever follows,
  // nor a byte 26, which ends the data: neither is a write cut short.
  return reader.ended_early() && reader.record_reached_end() && !reader.ended_at_end_mark();
}

}  // namespace zantrix
