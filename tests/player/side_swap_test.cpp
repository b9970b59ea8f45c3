/*
 * Runs the scorers for X on a board and for O on its swapped copy, and requires equal tables after
 * each step. Scores and flags carry over from one step to the next within a board, so the window
 * bonus works with the flags the threat markers left. The finder is compared last, from the boards
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "player/column_weights.hpp"
#include "player/threat_marks.hpp"
#include "player/win_or_block.hpp"
#include "player/window_bonus.hpp"
#include "support/scoring_fixtures.hpp"

namespace zantrix {
namespace {

using namespace testing_player;
using testing_support::stacked;
using testing_support::supported;

std::vector<Board> boards_to_swap() {
  std::vector<Board> boards{
      stacked("", ""),
      stacked("C1 D1 F1", ""),
      stacked("D1 D2 D3", "E1"),
      stacked("A1 B1 D1 F1 A2", "C1 B2 C2 D2"),
      supported("A3 B3 C3 A1 B1 C1", "E3 F3 G3 E1 F1 G1"),
      supported("E2 C4 B5 D1 D2", "E4 F5 G6 E1 E3"),
      supported("B2 C2 D2", "A1"),
      supported("C1 C2 C3 E2 F3 G4", ""),
      testing_support::from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"}),
  };
  std::mt19937 rng(99);
  // The remainder runs from 0 to 42, the number of cells on the board, and the fixed seed repeats
  // the same draws on each run.
  for (int i = 0; i < 200; ++i) boards.push_back(testing_support::random_game(rng, static_cast<int>(rng() % 43)));
  return boards;
}

// Every scorer and the finder for O on a board with X and O exchanged must give exactly what
// they give for X on the board itself.
TEST(SideSwap, OResultsOnTheSwappedBoardAreTheXResults) {
  using Step = std::function<void(const Board&, Side, CellScores&, AvoidFlags&)>;
  // The order matters, since the markers must set the flags before the window bonus reads them.
  // The lambdas fit the other two scorers to the common signature.
  const std::vector<std::pair<const char*, Step>> steps{
      {"horizontal threats", mark_under_horizontal_threats},
      {"diagonal threats", mark_under_diagonal_threats},
      {"column weights", [](const Board& b, Side s, CellScores& c, AvoidFlags&) { add_column_weights(b, s, c); }},
      {"window bonus", [](const Board& b, Side s, CellScores& c, AvoidFlags& a) { add_window_bonus(b, s, a, c); }},
  };
  // Names the failing board: 0 to 8 are the hand-made ones, 9 to 208 the random games.
  int round = 0;
  for (const Board& board : boards_to_swap()) {
    const Board mirror = testing_support::swapped(board);
    CellScores x_scores = fresh_scores(), o_scores = fresh_scores();
    AvoidFlags x_avoid{}, o_avoid{};
    for (const auto& [name, step] : steps) {
      step(board, Side::X, x_scores, x_avoid);
      step(mirror, Side::O, o_scores, o_avoid);
      // Comparing after each step makes the message name the first scorer that differs, before
      // later steps build on its result.
      ASSERT_EQ(x_scores, o_scores) << name << ", board " << round;
      ASSERT_EQ(x_avoid, o_avoid) << name << ", board " << round;
    }
    ASSERT_EQ(find_win_or_block(board, Side::X), find_win_or_block(mirror, Side::O)) << "finder, board " << round;
    ++round;
  }
}

}  // namespace
}  // namespace zantrix
