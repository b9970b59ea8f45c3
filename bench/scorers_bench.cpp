/*
 * Times the scoring steps of a computer turn for side X on fixed boards, both as one sequence and
 * singly. Boards are built before the timed loops, so only scoring is measured. The sequence
 * resets its scores and flags on every pass, whereas the single scorers run again and again on the
 * same ones.
 */
#include <benchmark/benchmark.h>

#include "board/cell_scores.hpp"
#include "player/column_weights.hpp"
#include "player/threat_marks.hpp"
#include "player/win_or_block.hpp"
#include "player/window_bonus.hpp"
#include "support/boards.hpp"

namespace zantrix {
namespace {

using testing_support::from_columns;

// Boards that reach the scorers in play, column by column from the bottom up.
Board board_for(int which) {
  switch (which) {
    case 0:
      return from_columns({"", "", "O", "XX", "O", "", ""});  // early
    case 1:
      return from_columns({"X", "OX", "OXO", "XOX", "XO", "O", ""});  // middle
    // DenseRange(0, 2) passes 0, 1 and 2, so 2 lands here: 36 stones, with four cells free in the
    // fourth column and one in each outer column.
    default:
      return from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"});  // crowded
  }
}

CellScores fresh_scores() {
  CellScores scores;
  scores.fill(1.0);
  return scores;
}

// One computer turn's scoring without the pattern table and the learned data.
void BM_ScoringSequence(benchmark::State& state) {
  const Board board = board_for(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Reset inside the loop so that each pass starts from the same state; the figure therefore
    // includes this fill.
    CellScores scores = fresh_scores();
    AvoidFlags avoid{};
    // Both threat scorers come before the window bonus, which takes the flags they were handed as
    // read-only input.
    mark_under_horizontal_threats(board, Side::X, scores, avoid);
    mark_under_diagonal_threats(board, Side::X, scores, avoid);
    add_column_weights(board, Side::X, scores);
    add_window_bonus(board, Side::X, avoid, scores);
    benchmark::DoNotOptimize(scores);
    benchmark::DoNotOptimize(avoid);
  }
}
BENCHMARK(BM_ScoringSequence)->DenseRange(0, 2);

// The scorer is a template argument, so each one gets its own loop with a direct call; it must
// have exactly this signature.
template <void (*Scorer)(const Board&, Side, CellScores&, AvoidFlags&)>
void BM_Threats(benchmark::State& state) {
  const Board board = board_for(1);
  CellScores scores = fresh_scores();
  AvoidFlags avoid{};
  for (auto _ : state) {
    Scorer(board, Side::X, scores, avoid);
    benchmark::DoNotOptimize(scores);
  }
}
BENCHMARK(BM_Threats<mark_under_horizontal_threats>)->Name("BM_HorizontalThreats");
BENCHMARK(BM_Threats<mark_under_diagonal_threats>)->Name("BM_DiagonalThreats");

void BM_ColumnWeights(benchmark::State& state) {
  const Board board = board_for(1);
  CellScores scores = fresh_scores();
  for (auto _ : state) {
    add_column_weights(board, Side::X, scores);
    benchmark::DoNotOptimize(scores);
  }
}
BENCHMARK(BM_ColumnWeights);

void BM_WindowBonus(benchmark::State& state) {
  const Board board = board_for(1);
  CellScores scores = fresh_scores();
  // No flag is set here, unlike in the sequence, where the threat scorers run first.
  const AvoidFlags avoid{};
  for (auto _ : state) {
    add_window_bonus(board, Side::X, avoid, scores);
    benchmark::DoNotOptimize(scores);
  }
}
BENCHMARK(BM_WindowBonus);

void BM_FindWinOrBlock(benchmark::State& state) {
  const Board board = board_for(static_cast<int>(state.range(0)));
  // The result goes straight to DoNotOptimize, or the search could be dropped as unused.
  for (auto _ : state) benchmark::DoNotOptimize(find_win_or_block(board, Side::X));
}
BENCHMARK(BM_FindWinOrBlock)->DenseRange(0, 2);

}  // namespace
}  // namespace zantrix
