/*
 * Builds and reads a hash table from position keys to summed weights per cell. Building sorts the
 * keyed entries so that equal keys and cells stand together, folds each run into one sum, then
 * gives each key a slot by linear probing. Lookup walks the same probe path, so both must use the
 * same hash and a mask taken from the same table size.
 */
#include "patterns/pattern_index.hpp"

#include <algorithm>
#include <bit>

#include "patterns/position_key.hpp"

namespace zantrix {

namespace {

// `mask` is a power of two less one, so the AND always yields a slot within the table.
std::size_t slot_of(std::uint64_t key, std::size_t mask) {
  // splitmix64 finaliser: the packed keys differ mostly in a few bits
  key ^= key >> 30;
  key *= 0xbf58476d1ce4e5b9ULL;
  key ^= key >> 27;
  key *= 0x94d049bb133111ebULL;
  key ^= key >> 31;
  return static_cast<std::size_t>(key) & mask;
}

struct KeyedWeight {
  std::uint64_t key;
  Cell cell;
  int weight;
};

}  // namespace

PatternIndex build_pattern_index(std::span<const PatternEntry> entries) {
  std::vector<KeyedWeight> keyed;
  keyed.reserve(entries.size());
  for (const PatternEntry& e : entries) {
    const std::optional<std::uint64_t> key = position_key(e.pattern);
    if (key) keyed.push_back({*key, e.target_cell, e.weight});
  }
  std::sort(keyed.begin(), keyed.end(), [](const KeyedWeight& a, const KeyedWeight& b) {
    return a.key != b.key ? a.key < b.key : a.cell < b.cell;
  });

  PatternIndex index;
  std::vector<PatternIndex::Slot> groups;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    if (i == 0 || keyed[i].key != keyed[i - 1].key)
      groups.push_back({keyed[i].key, static_cast<std::uint32_t>(index.cell_sums.size()), 0});
    // A new key opens a new sum even when the cell repeats: weights 5 and 2 for one key and cell,
    // then 4 for the next key with that cell, give sums 7 and 4.
    if (i == 0 || keyed[i].key != keyed[i - 1].key || keyed[i].cell != keyed[i - 1].cell) {
      index.cell_sums.push_back({static_cast<std::uint32_t>(keyed[i].cell.index()), 0});
      ++groups.back().count;
    }
    index.cell_sums.back().sum += static_cast<std::uint32_t>(keyed[i].weight);
  }

  // At most two thirds full, so a miss ends after a short run of probes.
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, groups.size() * 3 / 2 + 1));
  // 20 groups ask for 31 slots and get 32. The size always exceeds the group count, so a free slot
  // remains to end every probe. A position key fills 63 bits at most and cannot equal kNoKey,
  // which has all 64 set.
  index.slots.assign(capacity, {PatternIndex::kNoKey, 0, 0});
  for (const PatternIndex::Slot& g : groups) {
    std::size_t s = slot_of(g.key, capacity - 1);
    while (index.slots[s].key != PatternIndex::kNoKey) s = (s + 1) & (capacity - 1);
    index.slots[s] = g;
  }
  index.key_count = groups.size();
  return index;
}

PatternSums lookup_pattern_sums(const PatternIndex& index, std::uint64_t key) {
  PatternSums sums{};
  // An index never built has no slots, and the mask below would wrap around.
  if (index.slots.empty()) return sums;
  const std::size_t mask = index.slots.size() - 1;
  for (std::size_t s = slot_of(key, mask);; s = (s + 1) & mask) {
    const PatternIndex::Slot& slot = index.slots[s];
    // Nothing is ever removed from the table, so the first free slot on the path proves the key
    // absent.
    if (slot.key == PatternIndex::kNoKey) return sums;
    if (slot.key != key) continue;
    for (std::uint32_t i = 0; i < slot.count; ++i) {
      const PatternIndex::CellSum& cs = index.cell_sums[slot.first + i];
      sums[Cell(static_cast<int>(cs.cell))] += static_cast<int>(cs.sum);
    }
    return sums;
  }
}

std::size_t pattern_index_bytes(const PatternIndex& index) {
  return index.slots.capacity() * sizeof(PatternIndex::Slot) +
         index.cell_sums.capacity() * sizeof(PatternIndex::CellSum);
}

}  // namespace zantrix
