#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "board/cell.hpp"
#include "patterns/pattern_entry.hpp"

namespace zantrix {

// Per cell, the summed weights of the entries that match one board.
using PatternSums = PerCell<int>;

// A table in summed form: one row per distinct (position key, cell) with the sum of the
// weights of the entries naming that cell for that position. Weights are whole numbers, so
// the sums equal adding the entries one by one in any order. Rows stand grouped by the bucket
// of their key (a hash of it), in key and cell order within a bucket, and a bucket's rows run
// from its start to the next bucket's start: a lookup reads a few neighbouring rows of
// constant arrays, so the built-in table is read in place with nothing built at run time.
struct SummedPatternTable {
  std::span<const std::uint32_t> bucket_starts;  // a power of two of buckets, then the end
  std::span<const std::uint64_t> keys;
  std::span<const std::uint8_t> cells;  // Cell::index()
  std::span<const std::uint16_t> sums;
};

// The arrays of a summed table, owned: what the build lays out for the built-in table.
struct SummedPatternRows {
  std::vector<std::uint32_t> bucket_starts;
  std::vector<std::uint64_t> keys;
  std::vector<std::uint8_t> cells;
  std::vector<std::uint16_t> sums;

  SummedPatternTable view() const { return {bucket_starts, keys, cells, sums}; }
};

// Sums the entries by position_key of their pattern and cell. An entry whose pattern has no
// key could match no board and is left out. Throws std::overflow_error when a sum exceeds
// what a row holds.
SummedPatternRows sum_pattern_entries(std::span<const PatternEntry> entries);

// Sums for the position with this key; all zero when no row has it.
PatternSums lookup_pattern_sums(const SummedPatternTable& table, std::uint64_t key);

// Bytes held by the table's arrays.
std::size_t summed_table_bytes(const SummedPatternTable& table);

}  // namespace zantrix
