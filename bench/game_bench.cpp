/*
 * Times computer games stepped from game_start to series_end, one per iteration, on a Game kept
 * across iterations, and reports games per second and mean moves per game.
 */
#include <benchmark/benchmark.h>

#include "game/game_state.hpp"
#include "game/series.hpp"
#include "support/null_platform.hpp"

namespace zantrix {
namespace {

// Whole computer-against-computer games at play speed 1, the screen going nowhere.
void BM_ComputerGame(benchmark::State& state) {
  NullPlatform platform;
  Game game;
  game.series.game_type = GameType::computer_vs_computer;
  game.series.play_speed = 1;
  game.series.next_first_mover = Side::X;
  std::int64_t moves = 0;
  for (auto _ : state) {
    // Set before each run, so that an iteration asks for one game whatever the last left here.
    game.series.games_left = 1;
    Step step = Step::game_start;
    while (step != Step::series_end) step = run_step(step, game, platform);
    moves += game.board.move_count();
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Two games of 30 and 40 moves give 35.
  state.counters["moves/game"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComputerGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zantrix
