// One built-in table lookup per side per board: the table laid out at build time against the
// plain scan of all entries in table order; what the first lookup of a fresh run costs; and
// the work the build now does in place of the program.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "board/board_text.hpp"
#include "patterns/builtin_patterns.hpp"
#include "support/boards.hpp"
#include "support/builtin_game_list.hpp"

namespace zantrix {
namespace {

// Boards as play meets them: half are table positions, half are the same with one more piece
// (which mostly match nothing).
std::vector<std::string> sample_boards() {
  const std::vector<PatternEntry> table = testing_support::builtin_pattern_table();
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

void BM_TableLookupBothSides(benchmark::State& state) {
  const std::vector<std::string> boards = sample_boards();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& board = boards[i++ % boards.size()];
    benchmark::DoNotOptimize(testing_support::builtin_pattern_sums_for_text(Side::X, board));
    benchmark::DoNotOptimize(testing_support::builtin_pattern_sums_for_text(Side::O, board));
  }
  state.SetLabel("per board, both sides");
}
BENCHMARK(BM_TableLookupBothSides);

// The same boards as the game holds them, scored as the game scores them: the key comes from
// the stones, with no text written.
void BM_ScoreGameBoardBothSides(benchmark::State& state) {
  std::vector<Board> boards;
  for (const std::string& text : sample_boards()) {
    std::array<std::string, kColumns> stacks;
    std::array<std::string_view, kColumns> columns;
    for (std::size_t c = 0; c < stacks.size(); ++c) {
      stacks[c] = text.substr(c * kRows, kRows);
      stacks[c].erase(std::min(stacks[c].find('#'), stacks[c].size()));
      columns[c] = stacks[c];
    }
    boards.push_back(testing_support::from_columns(columns));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const Board& board = boards[i++ % boards.size()];
    CellScores scores{};
    add_builtin_pattern_scores(board, Side::X, scores);
    add_builtin_pattern_scores(board, Side::O, scores);
    benchmark::DoNotOptimize(scores);
  }
  state.SetLabel("per board, both sides");
}
BENCHMARK(BM_ScoreGameBoardBothSides);

void BM_PlainScanBothSides(benchmark::State& state) {
  const std::vector<std::string> boards = sample_boards();
  const std::vector<PatternEntry> table = testing_support::builtin_pattern_table();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& board = boards[i++ % boards.size()];
    const std::string swapped = testing_support::with_marks_swapped(board);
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

// What the program's first scored move pays for the table: one lookup per side, timed in a
// child process forked for it. A fork copies no page table entries of a read-only file
// mapping, so the child meets the table's pages as a freshly started program does and
// faults in those the lookup reads.
void BM_FirstLookupOfAFreshProcess(benchmark::State& state) {
  struct Outcome {
    double seconds;
    long faults;
  };
  const std::vector<std::string> boards = sample_boards();
  std::size_t i = 0;
  long faults = 0;
  for (auto _ : state) {
    const std::string& board = boards[i++ % boards.size()];
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      rusage before{}, after{};
      getrusage(RUSAGE_SELF, &before);
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(testing_support::builtin_pattern_sums_for_text(Side::X, board));
      benchmark::DoNotOptimize(testing_support::builtin_pattern_sums_for_text(Side::O, board));
      const auto stop = std::chrono::steady_clock::now();
      getrusage(RUSAGE_SELF, &after);
      const Outcome outcome{std::chrono::duration<double>(stop - start).count(), after.ru_minflt - before.ru_minflt};
      const bool written = write(pipe_ends[1], &outcome, sizeof outcome) == sizeof outcome;
      _exit(written ? 0 : 1);
    }
    close(pipe_ends[1]);
    Outcome outcome{};
    const bool read_all = child > 0 && read(pipe_ends[0], &outcome, sizeof outcome) == sizeof outcome;
    close(pipe_ends[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!read_all) {
      state.SkipWithError("the child process gave no figures");
      break;
    }
    state.SetIterationTime(outcome.seconds);
    faults += outcome.faults;
  }
  state.counters["minor_faults"] =
      static_cast<double>(faults) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.SetLabel("both sides");
}
// A fork per lookup takes far longer than the lookup, so the count is fixed.
BENCHMARK(BM_FirstLookupOfAFreshProcess)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// The work the build does in the program's stead: expanding the list and summing it.
void BM_LayOutTable(benchmark::State& state) {
  const std::vector<WonGame> games = testing_support::builtin_won_games();
  std::size_t rows = 0;
  for (auto _ : state) {
    const SummedPatternRows summed = sum_pattern_entries(expand_game_list(games));
    rows = summed.keys.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["table_bytes"] = static_cast<double>(summed_table_bytes(builtin_summed_patterns()));
}
BENCHMARK(BM_LayOutTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zantrix
