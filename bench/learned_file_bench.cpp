// Reading speed of a whole learned-data file, as the reference the index is held against
// reads it: the scores of one board and the count total over a 100 MB file of real game
// records, beside `grep -c -F` for one board on the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "learned_file_maker.hpp"
#include "learning/learned_file_ending.hpp"
#include "learning/learned_file_names.hpp"
#include "platform/posix_file_store.hpp"
#include "support/fake_platform.hpp"
#include "support/game_files_of.hpp"
#include "support/whole_learned_reading.hpp"

namespace zantrix {
namespace {

constexpr std::size_t kFileBytes = 100u * 1024 * 1024;

using bench::LearnedFileHandle;

class FolderPlatform : public FakePlatform {
 public:
  explicit FolderPlatform(const std::filesystem::path& folder) : store(folder.string()) {}
  FileStore& files() override { return store; }
  PosixFileStore store;
};

const LearnedFileHandle& learned_file_handle(benchmark::State& state) {
  const LearnedFileHandle& file = bench::learned_file_name_of(kFileBytes);
  if (file.bytes == 0) state.SkipWithError("the learned file could not be written to a temporary folder");
  return file;
}

void lookup(benchmark::State& state, bool early) {
  const LearnedFileHandle& file = learned_file_handle(state);
  FolderPlatform platform(file.folder);
  const Board& board = early ? file.early_board : file.late_board;
  CellScores scores;
  for (auto _ : state) {
    scores.fill(1.0);
    testing_support::add_learned_scores_read_whole(game_files_of(platform), board, Side::X, scores);
    benchmark::DoNotOptimize(scores);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void BM_LearnedLookupCommonBoard(benchmark::State& state) { lookup(state, true); }
void BM_LearnedLookupRareBoard(benchmark::State& state) { lookup(state, false); }

void BM_LearnedTotals(benchmark::State& state) {
  const LearnedFileHandle& file = learned_file_handle(state);
  FolderPlatform platform(file.folder);
  for (auto _ : state)
    benchmark::DoNotOptimize(testing_support::learned_total_read_whole(game_files_of(platform), Side::X));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

// What a won game's append reads of a file that no index of the game knows at its status
// (another game wrote it, or no computer move read it): the whole file, to find its end.
void BM_LearnedFileEnding(benchmark::State& state) {
  const LearnedFileHandle& file = learned_file_handle(state);
  PosixFileStore store(file.folder.string());
  for (auto _ : state) {
    const std::unique_ptr<ByteReader> reader = store.open_read(kLearnedFileX);
    benchmark::DoNotOptimize(learned_file_ending(*reader));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void grep_count(benchmark::State& state, bool early) {
  const LearnedFileHandle& file = learned_file_handle(state);
  const std::string command = "grep -c -F -- '" + (early ? file.early_board : file.late_board).text().str() + "' '" +
                              file.path.string() + "' >'" + (file.folder / "count").string() +
                              "'";  // grep stops at the first match when writing to /dev/null
  for (auto _ : state)
    if (std::system(command.c_str()) == -1) state.SkipWithError("grep could not be started");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void BM_GrepCountCommonBoard(benchmark::State& state) { grep_count(state, true); }
void BM_GrepCountRareBoard(benchmark::State& state) { grep_count(state, false); }

BENCHMARK(BM_LearnedLookupCommonBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LearnedLookupRareBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LearnedTotals)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LearnedFileEnding)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCountCommonBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCountRareBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zantrix
