// One built-in table lookup per side per board: the summed index against the plain scan of
// all entries in table order, plus the one-off cost of building the index and its size.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "board/board_text.hpp"
#include "patterns/builtin_pattern_table.hpp"

namespace zantrix {
namespace {

// Boards as play meets them: half are table positions, half are the same with one more piece
// (which mostly match nothing).
std::vector<std::string> sample_boards() {
  const std::vector<PatternEntry> table = builtin_pattern_table();
  std::mt19937 rng(7);
  std::vector<std::string> boards;
  for (int i = 0; i < 256; ++i) {
    const PatternEntry& e = table[rng() % table.size()];
    boards.push_back(e.pattern);
    std::string next = e.pattern;
    next[static_cast<std::size_t>(e.target_cell.index())] = 'X';
    boards.push_back(next);
  }
  return boards;
}

void BM_IndexLookupBothSides(benchmark::State& state) {
  const std::vector<std::string> boards = sample_boards();
  builtin_pattern_index();  // built once, outside the timing
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& board = boards[i++ % boards.size()];
    benchmark::DoNotOptimize(builtin_pattern_sums(Side::X, board));
    benchmark::DoNotOptimize(builtin_pattern_sums(Side::O, board));
  }
  state.SetLabel("per board, both sides");
}
BENCHMARK(BM_IndexLookupBothSides);

void BM_PlainScanBothSides(benchmark::State& state) {
  const std::vector<std::string> boards = sample_boards();
  const std::vector<PatternEntry> table = builtin_pattern_table();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& board = boards[i++ % boards.size()];
    const std::string swapped = exchange_marks(board);
    PatternSums x{}, o{};
    // Every entry compared on each side, in table order; the O side compares the exchanged
    // board with the unchanged patterns, which matches the same entries.
    for (const PatternEntry& e : table)
      if (e.pattern == board) x[e.target_cell] += e.weight;
    for (const PatternEntry& e : table)
      if (e.pattern == swapped) o[e.target_cell] += e.weight;
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(o);
  }
  state.SetLabel("per board, both sides");
}
BENCHMARK(BM_PlainScanBothSides);

// What the program pays on its first scored move: expanding the game list and summing it.
void BM_BuildIndex(benchmark::State& state) {
  std::size_t bytes = 0, keys = 0;
  for (auto _ : state) {
    const PatternIndex index = build_pattern_index(builtin_pattern_table());
    bytes = pattern_index_bytes(index);
    keys = index.key_count;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["index_bytes"] = static_cast<double>(bytes);
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zantrix
