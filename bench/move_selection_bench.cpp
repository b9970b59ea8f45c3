// The computer's move selection alone, per scored move: the draws made one by one, each
// seeded from the clock read right before it, against the selection that jumps over them.
// The score tables come from computer-against-computer games played before the timing,
// from empty learned-data files (range 0) or from the files in the folder that
// ZANTRIX_BENCH_LEARNED_FOLDER names (range 1), for example files grown by a long series.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/computer_choice.hpp"
#include "game/move_selection.hpp"
#include "game/opening_mode.hpp"
#include "learning/learned_index.hpp"
#include "platform/posix_file_store.hpp"
#include "platform/time_of_day.hpp"
#include "player/win_or_block.hpp"
#include "support/literal_move_selection.hpp"
#include "support/null_platform.hpp"
#include "support/temp_folder.hpp"

namespace zantrix {
namespace {

// The clock as the program reads it.
class SystemClock : public RandomSource {
 public:
  double timer_seconds() override { return timer_from_seconds(time_of_day_.now()); }

 private:
  TimeOfDay time_of_day_;
};

// The learned-data files of a folder, read only, and the program's clock.
class FolderPlatform : public NullPlatform {
 public:
  explicit FolderPlatform(const std::string& folder) : store_(folder) {}
  double timer_seconds() override { return clock_.timer_seconds(); }
  FileStore& files() override { return store_; }

 private:
  PosixFileStore store_;
  SystemClock clock_;
};

struct ScoredMove {
  Board board;
  CellScores scores;
};

// The scored moves of `games` computer games, as the computer's turn finds them: an
// opening draw for the first two moves, then a win or block, else the scored selection.
std::vector<ScoredMove> scored_moves(const std::string& folder, int games) {
  FolderPlatform platform(folder);
  PerSide<LearnedIndex> indexes;
  std::vector<ScoredMove> moves;
  for (int game = 0; game < games; ++game) {
    Board board;
    PerSide<AvoidFlags> avoid{};
    Side side = game % 2 == 0 ? Side::X : Side::O;
    while (!board.is_full()) {
      Cell cell;
      if (board.move_count() <= 1) {
        cell = opening_draw(board, OpeningMode::match, platform);
      } else if (const std::optional<Cell> forced = find_win_or_block(board, side)) {
        cell = *forced;
      } else {
        const CellScores scores =
            scoring_sequence(board, avoid[side], {side, indexes[side], GameFiles(platform.files(), platform)});
        moves.push_back({board, scores});
        cell = select_move(board, scores, platform)->cell;
      }
      board.play(cell, side);
      if (board.has_four(side)) break;
      side = other(side);
    }
  }
  return moves;
}

const std::vector<ScoredMove>* moves_for(benchmark::State& state) {
  static const testing_support::TempFolder empty;
  static const std::vector<ScoredMove> from_empty = scored_moves(empty.path().string(), 300);
  if (state.range(0) == 0) return &from_empty;
  const char* folder = std::getenv("ZANTRIX_BENCH_LEARNED_FOLDER");
  if (folder == nullptr) {
    state.SkipWithError("ZANTRIX_BENCH_LEARNED_FOLDER names no folder of learned-data files");
    return nullptr;
  }
  static const std::vector<ScoredMove> from_folder = scored_moves(folder, 300);
  return &from_folder;
}

// One iteration selects for every scored move in turn; the time per move is the figure.
template <typename Select>
void run_selections(benchmark::State& state, Select select) {
  const std::vector<ScoredMove>* moves = moves_for(state);
  if (!moves) return;
  SystemClock clock;
  std::int64_t draws = 0;
  for (auto _ : state) {
    for (const ScoredMove& move : *moves) {
      const std::optional<Selection> selection = select(move.board, move.scores, clock);
      draws += selection->draws;
      benchmark::DoNotOptimize(selection);
    }
  }
  const auto count = static_cast<double>(moves->size());
  // Seconds per move, shown with a prefix (u for microseconds).
  state.counters["time/move"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["draws/move"] = static_cast<double>(draws) / (count * static_cast<double>(state.iterations()));
  state.counters["moves"] = count;
}

void BM_SelectionDrawByDraw(benchmark::State& state) { run_selections(state, literal_select_move); }
void BM_SelectionWithoutDraws(benchmark::State& state) {
  run_selections(state, [](const Board& board, const CellScores& scores, RandomSource& source) {
    return select_move(board, scores, source);
  });
}

// The draws that the selection makes without making them: mean, median, 99th percentile
// and maximum per scored move over one pass of all the moves.
void BM_DrawsPerMove(benchmark::State& state) {
  const std::vector<ScoredMove>* moves = moves_for(state);
  if (!moves) return;
  SystemClock clock;
  std::vector<std::int64_t> draws;
  for (auto _ : state) {
    draws.clear();
    for (const ScoredMove& move : *moves) draws.push_back(select_move(move.board, move.scores, clock)->draws);
  }
  std::sort(draws.begin(), draws.end());
  double total = 0;
  for (const std::int64_t d : draws) total += static_cast<double>(d);
  const auto at = [&](double share) {
    return static_cast<double>(draws[static_cast<std::size_t>(share * static_cast<double>(draws.size() - 1))]);
  };
  state.counters["mean"] = total / static_cast<double>(draws.size());
  state.counters["median"] = at(0.5);
  state.counters["p99"] = at(0.99);
  state.counters["max"] = at(1.0);
}

BENCHMARK(BM_DrawsPerMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionDrawByDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionWithoutDraws)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zantrix
