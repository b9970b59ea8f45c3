#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/cell.hpp"

namespace zantrix {

// One LearnRecord line: "board","cell",score,count CR LF, with no blank anywhere and the
// numbers as bare decimal digits (a "-" only for a negative number).
void append_learned_record_line(std::string& out, std::string_view board, Cell cell, std::int64_t score,
                                std::int64_t count);

// A record as the reader took it from a file. The texts point into the reader and stay
// valid until its next read.
struct LearnedRecordView {
  std::string_view board;
  std::string_view cell;
  double score = 0.0;
  double count = 0.0;
};

// A record of the kind nearly every line holds, as the game writes it: a board of "#", "X"
// and "O" only (the cells of X and of O as bits by cell index), a cell label, and a score
// and a count of one or two digits.
struct PositionRecord {
  std::uint64_t x = 0;
  std::uint64_t o = 0;
  std::uint8_t cell = 0;  // the cell's index
  std::uint8_t score = 0;
  std::uint8_t count = 0;
};

}  // namespace zantrix
