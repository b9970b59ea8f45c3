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

#include "learning/game_record.hpp"
#include "learning/learn_record.hpp"
#include "learning/learned_scores.hpp"
#include "learning/learned_record_writer.hpp"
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

bool makes_four(const std::string& board, int k) {
  const char mark = board[static_cast<std::size_t>(k)];
  const int column = column_of(k), row = row_of(k) - 1;
  for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
    int run = 1;
    for (int sign : {1, -1})
      for (int c = column + sign * dc, r = row + sign * dr; c >= 0 && c < kColumns && r >= 0 && r < kRows;
           c += sign * dc, r += sign * dr) {
        if (board[static_cast<std::size_t>(cell_index(c, r + 1))] != mark) break;
        ++run;
      }
    if (run >= 4) return true;
  }
  return false;
}

// Random legal games until one is won, kept as the board keeps its histories.
Side play_random_won_game(std::mt19937& random, BoardState& b) {
  for (;;) {
    std::string text(kCells, '#');
    std::array<int, kColumns> height{};
    Side side = random() % 2 ? Side::X : Side::O;
    for (int m = 1; m <= kMoves; ++m) {
      int column;
      do column = static_cast<int>(random() % kColumns);
      while (height[static_cast<std::size_t>(column)] == kRows);
      const int k = cell_index(column, ++height[static_cast<std::size_t>(column)]);
      text[static_cast<std::size_t>(k)] = mark_of(side);
      std::string swapped = text;
      for (char& c : swapped) c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
      b.board_text_history[static_cast<std::size_t>(m - 1)] = text;
      b.board_text_swapped_history[static_cast<std::size_t>(m - 1)] = swapped;
      b.move_cell_history[static_cast<std::size_t>(m - 1)] = cell_label(k);
      b.move_count = m;
      if (makes_four(text, k)) return side;
      side = other(side);
    }
  }
}

// The X file of a long run of random games, written once into a fresh temporary folder
// that is removed at the end.
struct LearnedFile {
  std::filesystem::path folder;
  std::filesystem::path path;
  std::string early_board;  // after two moves: found in many records
  std::string late_board;   // from the middle of one game: found in few
  std::size_t bytes = 0;

  LearnedFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zantrix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    path = folder / kLearnFileX;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return;
    std::mt19937 random(2024);
    BoardState b;
    std::string lines;
    while (bytes < kFileBytes) {
      const Side winner = play_random_won_game(random, b);
      const bool swapped = winner == Side::O;
      lines.clear();
      for (const GameRecordEntry& e :
           build_game_record(b.move_count, swapped ? b.board_text_swapped_history : b.board_text_history,
                             swapped ? b.board_text_history : b.board_text_swapped_history, b.move_cell_history))
        append_learn_record_line(lines, e.board, e.cell, e.score, 1);
      if (early_board.empty() && b.move_count > 12) {
        early_board = b.board_text_history[1];
        late_board = b.board_text_history[9];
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
  Game game;
  game.board.board_text = early ? file.early_board : file.late_board;
  for (auto _ : state) {
    game.tables.cell_score[Side::X].fill(1.0);
    apply_learned_scores(game, platform, Side::X);
    benchmark::DoNotOptimize(game.tables.cell_score[Side::X]);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void BM_LearnedLookupCommonBoard(benchmark::State& state) { lookup(state, true); }
void BM_LearnedLookupRareBoard(benchmark::State& state) { lookup(state, false); }

void BM_LearnedTotals(benchmark::State& state) {
  const LearnedFile& file = learned_file(state);
  FolderPlatform platform(file.folder);
  Game game;
  for (auto _ : state) {
    sum_learn_file(game, platform, Side::X);
    benchmark::DoNotOptimize(game.learn.learn_total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void grep_count(benchmark::State& state, bool early) {
  const LearnedFile& file = learned_file(state);
  const std::string command =
      "grep -c -F -- '" + (early ? file.early_board : file.late_board) + "' '" + file.path.string() + "' >'" +
      (file.folder / "count").string() + "'";  // grep stops at the first match when writing to /dev/null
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
