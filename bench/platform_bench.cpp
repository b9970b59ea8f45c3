// How fast the platform reads a large learned-data file and draws screens: every computer
// move reads its side's whole file, and every move redraws the board.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix_file_store.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zantrix-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file of `records` learned-data lines, streamed through the reader with a small
// caller buffer (as a field reader would use it).
void BM_ReadLearnedFile(benchmark::State& state) {
  BenchFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string line = "\"" + std::string(42, '#') + "\",\"D1\",1,1\r\n";
  {
    std::ofstream out(folder.path() / "ZNTRXB7X6DATA1.TXT", std::ios::binary);
    for (int64_t i = 0; i < state.range(0); ++i) out << line;
  }
  PosixFileStore store(folder.path().string());
  char buffer[256];
  std::size_t total = 0;
  for (auto _ : state) {
    auto reader = store.open_read("ZNTRXB7X6DATA1.TXT");
    while (const std::size_t n = reader->read(buffer, sizeof buffer)) total += n;
  }
  benchmark::DoNotOptimize(total);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) *
                          static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ReadLearnedFile)->Arg(1000)->Arg(100000);

// One board drawing's worth of screen work: a clear and 20 rows of fitted pieces.
void BM_DrawBoardSizedScreen(benchmark::State& state) {
  FakePlatform platform;
  for (auto _ : state) {
    platform.transcript.clear();
    platform.screen_clear();
    for (int row = 0; row < 6; ++row) {
      platform.screen_print("", true);
      platform.screen_print("", true);
      for (int column = 0; column < 7; ++column) {
        for (const char* piece : {"          A1= ", "X01"}) {
          platform.screen_fit_line(std::char_traits<char>::length(piece));
          platform.screen_print(piece, false);
        }
      }
      platform.screen_print("", true);
    }
    benchmark::DoNotOptimize(platform.screen.row());
  }
}
BENCHMARK(BM_DrawBoardSizedScreen);

}  // namespace
}  // namespace zantrix
