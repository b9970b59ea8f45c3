// The cost of making moves: play_move with its drawing going to a screen that does nothing
// and its log line to files that hold nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "game/game_state.hpp"
#include "game/turns.hpp"
#include "support/boards.hpp"
#include "support/null_platform.hpp"

namespace zantrix {
namespace {

// 42 legal moves, X first, that fill the board without a four before the last move.
const std::vector<Cell>& full_game() {
  static const std::vector<Cell> moves = testing_support::cells(
      "E1 B1 G1 C1 B2 A1 B3 E2 E3 C2 E4 B4 D1 G2 D2 D3 B5 A2 E5 G3 G4 "
      "B6 C3 D4 C4 D5 C5 C6 G5 F1 F2 A3 F3 E6 G6 F4 F5 F6 A4 A5 A6 D6");
  return moves;
}

// One iteration is a whole game of 42 moves; the rate counter gives the time per move.
void BM_ApplyMoveWholeGame(benchmark::State& state) {
  Game game;
  NullPlatform platform;
  for (auto _ : state) {
    reset_for_new_game(game);
    Side side = Side::X;
    for (const Cell cell : full_game()) {
      play_move(game, platform, cell, side);
      side = other(side);
    }
    benchmark::DoNotOptimize(game.result);
  }
  state.counters["per_move"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCells,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ApplyMoveWholeGame);

// The 69 line texts of a middle-game board (once a stored copy rebuilt at every move).
void BM_BuildWindows(benchmark::State& state) {
  Board board;
  Side side = Side::X;
  for (std::size_t m = 0; m < 21; ++m) {
    board.play(full_game()[m], side);
    side = other(side);
  }
  for (auto _ : state)
    for (const Line& line : kLines) benchmark::DoNotOptimize(testing_support::line_cells_text(board, line));
}
BENCHMARK(BM_BuildWindows);

// The per-game reset that the whole-game figure includes once per game.
void BM_ResetAndSetup(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    reset_for_new_game(game);
    benchmark::DoNotOptimize(game.board);
  }
}
BENCHMARK(BM_ResetAndSetup);

}  // namespace
}  // namespace zantrix
