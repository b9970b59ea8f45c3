#include <benchmark/benchmark.h>

#include "support/scoring_fixtures.hpp"
#include "board/board_state.hpp"
#include "player/column_weights.hpp"
#include "player/threat_marks.hpp"
#include "player/turn_tables.hpp"
#include "player/win_or_block.hpp"
#include "player/window_bonus.hpp"

namespace zantrix {
namespace {

using testing_player::board_from_columns;

// Boards that reach the scorers in play, column by column from the bottom up.
BoardState board_for(int which) {
  switch (which) {
    case 0: return board_from_columns({"", "", "O", "XX", "O", "", ""});                                      // early
    case 1: return board_from_columns({"X", "OX", "OXO", "XOX", "XO", "O", ""});                              // middle
    default: return board_from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"});  // crowded
  }
}

// One computer turn's scoring without the pattern table and the learned data.
void BM_ScoringSequence(benchmark::State& state) {
  BoardState board = board_for(static_cast<int>(state.range(0)));
  TurnTables tables;
  for (auto _ : state) {
    reset_turn_tables(tables, Side::X);
    mark_under_horizontal_threats(board, tables, Side::X);
    mark_under_diagonal_threats(board, tables, Side::X);
    add_column_weights(board, tables, Side::X);
    add_window_bonus(board, tables, Side::X);
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_ScoringSequence)->DenseRange(0, 2);

template <void (*Scorer)(const BoardState&, TurnTables&, Side)>
void BM_Scorer(benchmark::State& state) {
  const BoardState board = board_for(1);
  TurnTables tables;
  reset_turn_tables(tables, Side::X);
  for (auto _ : state) {
    Scorer(board, tables, Side::X);
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_Scorer<mark_under_horizontal_threats>)->Name("BM_HorizontalThreats");
BENCHMARK(BM_Scorer<mark_under_diagonal_threats>)->Name("BM_DiagonalThreats");
BENCHMARK(BM_Scorer<add_column_weights>)->Name("BM_ColumnWeights");

void BM_WindowBonus(benchmark::State& state) {
  BoardState board = board_for(1);
  TurnTables tables;
  reset_turn_tables(tables, Side::X);
  for (auto _ : state) {
    add_window_bonus(board, tables, Side::X);
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_WindowBonus);

void BM_FindWinOrBlock(benchmark::State& state) {
  BoardState board = board_for(static_cast<int>(state.range(0)));
  FinderFlags flags;
  for (auto _ : state) {
    find_win_or_block(board, flags, Side::X);
    benchmark::DoNotOptimize(board.move_cell);
  }
}
BENCHMARK(BM_FindWinOrBlock)->DenseRange(0, 2);

}  // namespace
}  // namespace zantrix
