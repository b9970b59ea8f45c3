#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file_store.hpp"

namespace zantrix {

// The check the game's append makes of a learned-data file's unfinished last line: the line
// goes when it is a record cut short, which no reading counts, so that the won game's
// records start a line of their own. Left on, the first of them would complete the torn
// record's fields and shift every later field into another place.
//
// The line may go only when a whole reading of the file by the read rule (see
// LearnedFileReader) takes no record that ends inside it and the reading ended there, in
// a record whose fields the data ended before: cut away, the reading then takes the same
// records as before. A last line that reads in full without its line end stays, and the
// new record goes on that line, as the read rule has it. Since a record need not fill one
// line, where the last record begins is known only from the file's first byte: the file is
// read whole, but only when it ends in an unfinished line short enough to be one the game
// writes, which the append that follows ends again.
class LearnedTornLineCheck : public UnfinishedLineCheck {
 public:
  // The longest line the game writes, line end included: a torn one is shorter.
  std::size_t longest_line() const override;
  bool may_cut(ByteReader& file, std::uint64_t line_start) const override;
};

}  // namespace zantrix
