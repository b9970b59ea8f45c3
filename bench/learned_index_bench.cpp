// The learned lookup of one computer move with the index against a whole reading of the
// file, for files of 1 to 250 MB of real game records; the index's first build beside
// `grep -c -F` over the same file, and of the files in the folder that
// ZANTRIX_BENCH_LEARNED_FOLDER names; and the index's memory per distinct record key.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "learned_file_maker.hpp"
#include "learning/learned_index.hpp"
#include "learning/record_sums.hpp"
#include "platform/posix_file_store.hpp"

namespace zantrix {
namespace {

using bench::LearnedFileHandle;

constexpr std::size_t kMegabyte = 1024 * 1024;

const LearnedFileHandle* file_for(benchmark::State& state) {
  const LearnedFileHandle& file = bench::learned_file_name_of(static_cast<std::size_t>(state.range(0)) * kMegabyte);
  if (file.bytes != 0) return &file;
  state.SkipWithError("the learned file could not be written to a temporary folder");
  return nullptr;
}

// range(1): 1 for a board found in many records (after two moves), 0 for a rarer one.
std::string board_for(benchmark::State& state, const LearnedFileHandle& file) {
  return (state.range(1) ? file.early_board : file.late_board).text().str();
}

void BM_LookupByWholeReading(benchmark::State& state) {
  const LearnedFileHandle* file = file_for(state);
  if (!file) return;
  PosixFileStore files(file->folder.string());
  const std::string board = board_for(state, *file);
  CellScores scores;
  for (auto _ : state) {
    scores.fill(1.0);
    if (const std::unique_ptr<ByteReader> source = files.open_read(kLearnedFileX))
      add_matching_scores(*source, board, scores);
    benchmark::DoNotOptimize(scores);
  }
}

// The index is built before the timing: each lookup refreshes it (the file has not
// changed) and adds the board's sums.
void BM_LookupByIndex(benchmark::State& state) {
  const LearnedFileHandle* file = file_for(state);
  if (!file) return;
  PosixFileStore files(file->folder.string());
  const std::string board = board_for(state, *file);
  LearnedIndex index;
  index.refresh(files, kLearnedFileX);
  CellScores scores;
  for (auto _ : state) {
    scores.fill(1.0);
    index.refresh(files, kLearnedFileX);
    index.add_scores(files, board, scores);
    benchmark::DoNotOptimize(scores);
  }
}

// As in a series: one more won game is appended to a copy of the file before each lookup.
void BM_LookupByIndexAfterAppend(benchmark::State& state) {
  const LearnedFileHandle* file = file_for(state);
  if (!file) return;
  const std::filesystem::path copy = file->folder / "copy";
  std::filesystem::create_directory(copy);
  std::filesystem::copy_file(file->path, copy / kLearnedFileX, std::filesystem::copy_options::overwrite_existing);
  PosixFileStore files(copy.string());
  const std::string board = board_for(state, *file);
  LearnedIndex index;
  index.refresh(files, kLearnedFileX);
  std::mt19937 random(7);
  CellScores scores;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string lines = bench::game_lines(bench::play_random_won_game(random));
    state.ResumeTiming();
    files.append(kLearnedFileX, lines);
    scores.fill(1.0);
    index.refresh(files, kLearnedFileX);
    index.add_scores(files, board, scores);
    benchmark::DoNotOptimize(scores);
  }
  std::filesystem::remove_all(copy);
}

// A fresh index reads the whole file once (its memory is given back outside the timing).
// range(1): 0 for a file of distinct random games, else the number of games that a file
// of repeated games holds, as a computer's own series write them.
void BM_IndexFirstBuild(benchmark::State& state) {
  const LearnedFileHandle& file_made = bench::learned_file_name_of(static_cast<std::size_t>(state.range(0)) * kMegabyte,
                                                                   static_cast<std::size_t>(state.range(1)));
  if (file_made.bytes == 0) {
    state.SkipWithError("the learned file could not be written to a temporary folder");
    return;
  }
  const LearnedFileHandle* file = &file_made;
  PosixFileStore files(file->folder.string());
  std::size_t keys = 0, bytes = 0;
  for (auto _ : state) {
    auto index = std::make_unique<LearnedIndex>();
    index->refresh(files, kLearnedFileX);
    benchmark::DoNotOptimize(index->count_total());
    state.PauseTiming();
    keys = index->key_count();
    bytes = index->memory_bytes();
    index.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file->bytes));
  state.counters["keys"] = static_cast<double>(keys);
  state.counters["index_bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(keys);
}

// Fresh indexes read both learned-data files of the folder that ZANTRIX_BENCH_LEARNED_FOLDER
// names, for example files grown by a long series, as a program's first computer move does.
void BM_IndexFirstBuildOfFolder(benchmark::State& state) {
  const char* folder = std::getenv("ZANTRIX_BENCH_LEARNED_FOLDER");
  if (folder == nullptr) {
    state.SkipWithError("ZANTRIX_BENCH_LEARNED_FOLDER names no folder of learned-data files");
    return;
  }
  PosixFileStore files(folder);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (const char* name : {kLearnedFileX, kLearnedFileO}) {
      auto index = std::make_unique<LearnedIndex>();
      index->refresh(files, name);
      total += index->count_total();
      state.PauseTiming();
      index.reset();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(total);
  }
  for (const char* name : {kLearnedFileX, kLearnedFileO})
    if (const std::optional<FileStatus> status = files.status(name))
      bytes += static_cast<std::int64_t>(status->identity.size);
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_GrepCountOfOneBoard(benchmark::State& state) {
  const LearnedFileHandle* file = file_for(state);
  if (!file) return;
  // grep stops at the first match when writing to /dev/null: the count goes to a file.
  const std::string command = "grep -c -F -- '" + file->early_board.text().str() + "' '" + file->path.string() +
                              "' >'" + (file->folder / "count").string() + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) == -1) state.SkipWithError("grep could not be started");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file->bytes));
}

void lookup_sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t megabytes : {1, 10, 100, 250})
    for (std::int64_t common : {1, 0}) b->Args({megabytes, common});
  b->ArgNames({"MB", "common"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_LookupByWholeReading)->Apply(lookup_sizes);
BENCHMARK(BM_LookupByIndex)->Apply(lookup_sizes);
BENCHMARK(BM_LookupByIndexAfterAppend)->Apply(lookup_sizes);
// The CPU time counts every thread of the process.
BENCHMARK(BM_IndexFirstBuild)
    ->ArgsProduct({{1, 10, 100, 250}, {0}})
    ->Args({100, 2000})
    ->ArgNames({"MB", "games"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_IndexFirstBuildOfFolder)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GrepCountOfOneBoard)
    ->ArgsProduct({{1, 10, 100, 250}})
    ->ArgNames({"MB"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zantrix
