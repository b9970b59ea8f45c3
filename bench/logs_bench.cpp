#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "board/apply_move.hpp"
#include "board/game_reset.hpp"
#include "logs/game_log.hpp"
#include "logs/position_evaluation.hpp"
#include "support/fake_platform.hpp"
#include "platform/number_picture.hpp"

namespace zantrix {
namespace {

// A middle-game position of 20 moves.
void set_up_middle_game(Game& game, FakePlatform& platform) {
  game.flow.game_type = 4;
  reset_game_state(game);
  board_setup(game.board);
  std::istringstream in("OD1 XC1 OD2 XD3 OE1 XF1 OC2 XE2 OC3 XB1 OE3 XE4 OB2 XA1 OG1 XF2 OD4 XC4 OF3 XG2");
  for (std::string move; in >> move;) {
    game.board.side = move.substr(0, 1);
    game.board.move_cell = move.substr(1);
    apply_move(game, platform);
  }
}

void BM_EvaluatePosition(benchmark::State& state) {
  Game game;
  FakePlatform platform;
  set_up_middle_game(game, platform);
  for (auto _ : state) {
    game.logs.position_total[Side::X] = 1.0;
    evaluate_position(game, Side::X);
    benchmark::DoNotOptimize(game.logs.position_total[Side::X]);
  }
}
BENCHMARK(BM_EvaluatePosition);

// Both evaluations, the shares, the line and its append to an in-memory file.
void BM_LogMove(benchmark::State& state) {
  Game game;
  FakePlatform platform;
  set_up_middle_game(game, platform);
  for (auto _ : state) {
    platform.file_store.files.clear();
    log_move(game, platform);
  }
}
BENCHMARK(BM_LogMove);

void BM_NumberPicture(benchmark::State& state) {
  double value = 1.2195121951219512;
  for (auto _ : state) {
    benchmark::DoNotOptimize(number_picture(value));
    value += 0.001;
  }
}
BENCHMARK(BM_NumberPicture);

}  // namespace
}  // namespace zantrix
