// Reading speed of the learned-data files: the lookup of one computer move and the series
// totals over a 100 MB file of real game records, beside `grep -c -F` for one board on the
// same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "board/won_game_record.hpp"
#include "learning/learn_files.hpp"
#include "learning/learn_record.hpp"
#include "learning/learned_scores.hpp"
#include "learning/learned_totals.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

constexpr std::size_t kFileBytes = 100u * 1024 * 1024;

// Plain POSIX reads, so the figures include getting the bytes from the operating system.
class FdReader : public ByteReader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  ~FdReader() override { ::close(fd_); }
  std::size_t read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return 0;
    }
  }

 private:
  int fd_;
};

class FolderFileStore : public FileStore {
 public:
  explicit FolderFileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
  FileKind kind_of(const std::string& name) override {
    struct stat st {};
    if (::lstat((folder_ / name).c_str(), &st) != 0) return FileKind::missing;
    return S_ISREG(st.st_mode) ? FileKind::regular : FileKind::other;
  }
  bool create_empty(const std::string&) override { return false; }
  bool append(const std::string&, std::string_view) override { return false; }
  std::unique_ptr<ByteReader> open_read(const std::string& name) override {
    const int fd = ::open((folder_ / name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<FdReader>(fd);
  }

 private:
  std::filesystem::path folder_;
};

class FolderPlatform : public FakePlatform {
 public:
  explicit FolderPlatform(const std::filesystem::path& folder) : store(folder) {}
  FileStore& files() override { return store; }
  FolderFileStore store;
};

// Random legal games until one is won.
Board play_random_won_game(std::mt19937& random) {
  for (;;) {
    Board board;
    Side side = random() % 2 ? Side::X : Side::O;
    while (!board.is_full()) {
      std::optional<Cell> cell;
      while (!cell) cell = board.lowest_free(static_cast<int>(random() % kColumns));
      board.play(*cell, side);
      if (board.has_four(side)) return board;
      side = other(side);
    }
  }
}

// The X file of a long run of random games, written once into a fresh temporary folder
// that is removed at the end.
struct LearnedFile {
  std::filesystem::path folder;
  std::filesystem::path path;
  Board early_board;  // after two moves: found in many records
  Board late_board;   // from the middle of one game: found in few
  std::size_t bytes = 0;

  LearnedFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zantrix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    path = folder / kLearnFileX;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return;
    std::mt19937 random(2024);
    std::string lines;
    while (bytes < kFileBytes) {
      const Board game = play_random_won_game(random);
      const Marks marks = *game.last_mover() == Side::X ? Marks::as_played : Marks::exchanged;
      lines.clear();
      for (const RecordEntry& e : won_game_record(game, marks))
        append_learn_record_line(lines, e.board.view(), e.cell, e.score, 1);
      if (early_board.move_count() == 0 && game.move_count() > 12) {
        early_board = game.after_moves(2);
        late_board = game.after_moves(10);
      }
      std::fwrite(lines.data(), 1, lines.size(), out);
      bytes += lines.size();
    }
    std::fclose(out);
  }
  ~LearnedFile() {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
};

const LearnedFile& learned_file(benchmark::State& state) {
  static const LearnedFile file;
  if (file.bytes == 0) state.SkipWithError("the learned file could not be written to a temporary folder");
  return file;
}

void lookup(benchmark::State& state, bool early) {
  const LearnedFile& file = learned_file(state);
  FolderPlatform platform(file.folder);
  FileProblemReports reports;
  const Board& board = early ? file.early_board : file.late_board;
  CellScores scores;
  for (auto _ : state) {
    scores.fill(1.0);
    add_learned_scores(platform, reports, board, Side::X, scores);
    benchmark::DoNotOptimize(scores);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void BM_LearnedLookupCommonBoard(benchmark::State& state) { lookup(state, true); }
void BM_LearnedLookupRareBoard(benchmark::State& state) { lookup(state, false); }

void BM_LearnedTotals(benchmark::State& state) {
  const LearnedFile& file = learned_file(state);
  FolderPlatform platform(file.folder);
  FileProblemReports reports;
  for (auto _ : state) benchmark::DoNotOptimize(learned_total(platform, reports, Side::X));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void grep_count(benchmark::State& state, bool early) {
  const LearnedFile& file = learned_file(state);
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
BENCHMARK(BM_GrepCountCommonBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCountRareBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zantrix
