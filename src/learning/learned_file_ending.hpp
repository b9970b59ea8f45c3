#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_store.hpp"

namespace zantrix {

class LearnedIndex;

// What a whole reading of a learned-data file by the read rule (see LearnedFileReader)
// finds at the file's end, and how the game's append leaves it so that the records it
// appends are read exactly as written: the appended bytes must begin where the reading
// begins a record.
//
// When the reading reaches the end of the data, every byte after the last record it takes
// is one that no reading counts (a record cut short, an empty last line, blanks, NUL
// bytes, byte 26 marks with nothing but more of them after the first): `mend` cuts them
// away, and ends with CR LF a last record whose count runs to the end without one. Left
// on, such bytes would take the first appended bytes into their fields and shift every
// later record out of place. Where the reading stops before the end of the data (a number
// out of range, a byte 26 with other bytes after it), no appended byte is ever read, and
// nothing is changed: `read_up_to` then tells where every reading stops.
struct LearnedEnding {
  std::uint64_t size = 0;  // the file's length
  EndingMend mend;         // keep == size and no line end: nothing to mend
  std::optional<std::uint64_t> read_up_to;
  bool stopped_by_number = false;  // out of range, rather than by a byte 26
};

LearnedEnding learned_file_ending(ByteReader& file);

// The check that the game's append makes of a learned-data file's end (see
// learned_file_ending). A file that the side's index read at the very status the append's
// lock finds, and whose reading took a last record up to the last byte, is not read again.
// The last ending found is kept for the caller to tell the operator.
class LearnedEndingCheck : public EndingCheck {
 public:
  // `known`, when not null, is the index of the file `name`.
  LearnedEndingCheck(std::string name, const LearnedIndex* known) : name_(std::move(name)), known_(known) {}

  bool needs_no_mend(const FileStatus& locked) const override;
  EndingMend mend(ByteReader& file, std::uint64_t size) const override;

  // What the last whole reading found; none when the append read nothing.
  const std::optional<LearnedEnding>& found() const { return found_; }

 private:
  std::string name_;
  const LearnedIndex* known_;
  mutable std::optional<LearnedEnding> found_;
};

}  // namespace zantrix
