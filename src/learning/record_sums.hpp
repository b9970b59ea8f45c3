#pragma once

#include <cstdint>
#include <string_view>

#include "board/cell_scores.hpp"
#include "platform/file_store.hpp"

namespace zantrix {

// The two sums over the records of a learned-data file, step by step, that the index keeps
// and that reading a whole file gives alike.

// Over the records of `source`, read to their end: the score of every record whose board
// equals `board` is added to `scores` at the record's cell, in file order. The scores are
// added as read: finite, but of any sign and size up to about 1.8e308 that a hand-edited
// file holds, so a cell's sum may become infinite, or NaN when infinities of both signs meet.
void add_matching_scores(ByteReader& source, std::string_view board, CellScores& scores);

// The sum in double precision of `total` and `count`, rounded to the nearest whole number
// (halves to even), held at the ends of the 64-bit range instead of overflowing.
std::int64_t add_count_rounded(std::int64_t total, double count);

// One record's step of the total of the count fields: add_count_rounded's sum. Inline, as
// the index takes every line's count through it: a whole count added to a total below
// 2^52 in magnitude adds exactly, as the rounded double sum would, without the doubles.
inline std::int64_t add_count_to_total(std::int64_t total, double count) {
  constexpr std::int64_t kExact = std::int64_t{1} << 52;
  if (count >= -kExact && count <= kExact && total > -kExact && total < kExact) {
    const auto whole = static_cast<std::int64_t>(count);
    if (static_cast<double>(whole) == count) return total + whole;
  }
  return add_count_rounded(total, count);
}

}  // namespace zantrix
