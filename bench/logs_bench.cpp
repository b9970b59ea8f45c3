/*
 * Times parts of move logging: valuing a position, logging a whole move and forming one number's
 * picture; the first two use the same fixed board.
 */
#include <benchmark/benchmark.h>

#include "logs/game_log.hpp"
#include "logs/number_picture.hpp"
#include "player/position_evaluation.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"
#include "support/game_files_of.hpp"

namespace zantrix {
namespace {

// A middle-game position of 20 moves.
Board middle_game() {
  // O starts and the sides alternate, ten pieces each; a column's cells come bottom up, D1 before
  // D2.
  return testing_support::played_by_sides(
      "OD1 XC1 OD2 XD3 OE1 XF1 OC2 XE2 OC3 XB1 OE3 XE4 OB2 XA1 OG1 XF2 OD4 XC4 OF3 XG2");
}

void BM_EvaluatePosition(benchmark::State& state) {
  const Board board = middle_game();
  const AvoidFlags avoid{};
  for (auto _ : state) benchmark::DoNotOptimize(position_value(board, Side::X, avoid));
}
BENCHMARK(BM_EvaluatePosition);

// Both evaluations, the shares, the line and its append to an in-memory file.
void BM_LogMove(benchmark::State& state) {
  const Board board = middle_game();
  const PerSide<AvoidFlags> avoid{};
  FakePlatform platform;
  for (auto _ : state) {
    // Emptied within the timing, so that each append meets no earlier lines instead of a growing
    // file.
    platform.file_store.files.clear();
    log_move(game_files_of(platform), 1, board, position_shares(board, avoid));
  }
}
BENCHMARK(BM_LogMove);

void BM_NumberPicture(benchmark::State& state) {
  double value = 1.2195121951219512;
  for (auto _ : state) {
    benchmark::DoNotOptimize(number_picture(value));
    // Varies the input, 1.2195 then 1.2205, so that the figure does not rest on one value.
    value += 0.001;
  }
}
BENCHMARK(BM_NumberPicture);

}  // namespace
}  // namespace zantrix
