#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/cell.hpp"
#include "patterns/pattern_entry.hpp"

namespace zantrix {

// Per cell, the summed weights of the entries that match one board.
using PatternSums = PerCell<int>;

// The table in summed form: every distinct pattern (by position_key) with the cells its
// entries name and the sum of their weights per cell. Weights are whole numbers, so the sums
// equal adding the entries one by one in any order. Open addressing, linear probing.
struct PatternIndex {
  struct Slot {
    std::uint64_t key;
    std::uint32_t first;  // into cell_sums
    std::uint32_t count;
  };
  struct CellSum {
    std::uint32_t cell;
    std::uint32_t sum;
  };
  std::vector<Slot> slots;  // a power of two in size; unused slots hold kNoKey
  std::vector<CellSum> cell_sums;
  std::size_t key_count = 0;

  static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
};

PatternIndex build_pattern_index(std::span<const PatternEntry> entries);

// Sums for the position with this key; all zero when no entry has it.
PatternSums lookup_pattern_sums(const PatternIndex& index, std::uint64_t key);

// Bytes held by the index's arrays.
std::size_t pattern_index_bytes(const PatternIndex& index);

}  // namespace zantrix
