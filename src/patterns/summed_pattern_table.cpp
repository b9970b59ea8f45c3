/*
 * Lays entries out as flat rows grouped by hash bucket, so that a position's sums are found by
 * scanning a single bucket. Building keys the entries, picks the bucket count from their number,
 * sorts, merges equal neighbours into rows and turns row counts into starts. Lookup takes the
 * bucket count from the length of the starts, so a stored table stays readable only while the hash
 * and the key layout are unchanged.
 */
#include "patterns/summed_pattern_table.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

#include "board/bit_mix.hpp"
#include "patterns/position_key.hpp"

namespace zantrix {

namespace {

// `bucket_count` is a power of two.
std::size_t bucket_of(std::uint64_t key, std::size_t bucket_count) {
  return static_cast<std::size_t>(mix_bits(key)) & (bucket_count - 1);
}

struct KeyedWeight {
  std::size_t bucket;
  std::uint64_t key;
  Cell cell;
  int weight;

  // The bucket leads so that its rows end up side by side; weight is left out because equal rows
  // are summed anyway.
  friend auto operator<=>(const KeyedWeight& a, const KeyedWeight& b) {
    return std::tie(a.bucket, a.key, a.cell) <=> std::tie(b.bucket, b.key, b.cell);
  }
};

}  // namespace

SummedPatternRows sum_pattern_entries(std::span<const PatternEntry> entries) {
  std::vector<KeyedWeight> keyed;
  keyed.reserve(entries.size());
  for (const PatternEntry& e : entries)
    if (const std::optional<std::uint64_t> key = position_key(e.pattern))
      keyed.push_back({0, *key, e.target_cell, e.weight});

  // A bucket per two to four entries, so fewer rows once they are summed: a lookup's rows
  // share a cache line or two, and the bucket starts stay a small part of the table.
  const std::size_t bucket_count = std::bit_ceil(std::max<std::size_t>(1, keyed.size() / 4));
  // Filled in only now because the bucket depends on the final count: 100 entries give 25, rounded
  // up to 32 buckets.
  for (KeyedWeight& k : keyed) k.bucket = bucket_of(k.key, bucket_count);
  std::sort(keyed.begin(), keyed.end());

  SummedPatternRows rows;
  rows.bucket_starts.assign(bucket_count + 1, 0);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    const KeyedWeight& k = keyed[i];
    // Equal keys share a bucket, so comparing key and cell is enough.
    const bool new_row = i == 0 || k.key != keyed[i - 1].key || k.cell != keyed[i - 1].cell;
    if (new_row) {
      rows.keys.push_back(k.key);
      rows.cells.push_back(static_cast<std::uint8_t>(k.cell.index()));
      rows.sums.push_back(0);
      // Counted one place to the right, so that the running total below turns counts into starts:
      // 2, 0, 3, 1 rows are held as 0, 2, 0, 3, 1 and become 0, 2, 2, 5, 6.
      ++rows.bucket_starts[k.bucket + 1];
      sum = 0;
    }
    sum += static_cast<std::uint32_t>(k.weight);
    // Tested in 32 bits before the narrowing below could drop high bits; 65535 still fits.
    if (sum > std::numeric_limits<std::uint16_t>::max())
      throw std::overflow_error("the weights of one position and cell add up to more than a row holds: " +
                                std::to_string(sum));
    rows.sums.back() = static_cast<std::uint16_t>(sum);
  }
  for (std::size_t b = 0; b < bucket_count; ++b) rows.bucket_starts[b + 1] += rows.bucket_starts[b];
  return rows;
}

PatternSums lookup_pattern_sums(const SummedPatternTable& table, std::uint64_t key) {
  PatternSums sums{};
  // Even a table laid out from no entries has two starts, so fewer means spans left unset.
  if (table.bucket_starts.size() < 2) return sums;  // an empty table
  const std::size_t bucket_count = table.bucket_starts.size() - 1;
  const std::size_t bucket = bucket_of(key, bucket_count);
  // An empty bucket has equal start and end. Different keys can share a bucket, which is why each
  // row's key is still compared.
  const std::uint32_t end = table.bucket_starts[bucket + 1];
  for (std::uint32_t row = table.bucket_starts[bucket]; row < end; ++row)
    if (table.keys[row] == key) sums[Cell(table.cells[row])] += table.sums[row];
  return sums;
}

std::size_t summed_table_bytes(const SummedPatternTable& table) {
  return table.bucket_starts.size_bytes() + table.keys.size_bytes() + table.cells.size_bytes() +
         table.sums.size_bytes();
}

}  // namespace zantrix
