// The cost of making moves: apply_move with its rebuild of the lines of four, the drawing
// going to a screen that does nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "board/apply_move.hpp"
#include "board/game_reset.hpp"
#include "board/windows.hpp"
#include "game/game_state.hpp"
#include "support/null_platform.hpp"

namespace zantrix {
namespace {

// 42 legal moves, X first, that fill the board without a four before the last move.
constexpr std::array<const char*, kMoves> kGame{
    "E1", "B1", "G1", "C1", "B2", "A1", "B3", "E2", "E3", "C2", "E4", "B4", "D1", "G2",
    "D2", "D3", "B5", "A2", "E5", "G3", "G4", "B6", "C3", "D4", "C4", "D5", "C5", "C6",
    "G5", "F1", "F2", "A3", "F3", "E6", "G6", "F4", "F5", "F6", "A4", "A5", "A6", "D6"};

// Makes move m (0 to 41) of kGame.
void play(Game& game, Platform& platform, std::size_t m) {
  static const std::array<std::string, 2> kSides{"X", "O"};
  game.board.side = kSides[m % 2];
  game.board.move_cell = kGame[m];
  apply_move(game, platform);
}

void start(Game& game) {
  reset_game_state(game);
  board_setup(game.board);
  game.flow.game_type = 2;
}

// One iteration is a whole game of 42 moves; the rate counter gives the time per move.
void BM_ApplyMoveWholeGame(benchmark::State& state) {
  Game game;
  NullPlatform platform;
  for (auto _ : state) {
    start(game);
    for (std::size_t m = 0; m < kGame.size(); ++m) play(game, platform, m);
    benchmark::DoNotOptimize(game.board.board_full);
  }
  state.counters["per_move"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMoves,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ApplyMoveWholeGame);

// The share of a move spent on the lines of four.
void BM_BuildWindows(benchmark::State& state) {
  Game game;
  NullPlatform platform;
  start(game);
  for (std::size_t m = 0; m < 21; ++m) play(game, platform, m);
  for (auto _ : state) {
    build_windows(game.board);
    benchmark::DoNotOptimize(game.board.window_text.data());
  }
}
BENCHMARK(BM_BuildWindows);

// The per-game reset and board set-up that the whole-game figure includes once per game.
void BM_ResetAndSetup(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    start(game);
    benchmark::DoNotOptimize(game.board.board_text.data());
  }
}
BENCHMARK(BM_ResetAndSetup);

}  // namespace
}  // namespace zantrix
