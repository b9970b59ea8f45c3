#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "game/computer_choice.hpp"
#include "game/move_selection.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

class MoveSelection : public ::testing::Test {
 protected:
  void SetUp() override { new_turn(); }
  void new_turn() {
    board = Board{};
    scores.fill(1.0);
  }
  void place(const char* label, Side side) { board.play(testing_support::cell(label), side); }
  double& score(const char* label) { return scores[testing_support::cell(label)]; }
  std::string select() {
    last = select_move(board, scores, platform);
    return last ? last->cell.label() : "";
  }
  // The start column the next draw will give, without disturbing the platform's generator.
  int next_start_column() {
    FakePlatform probe;
    probe.clock = platform.clock;
    probe.random() = platform.random();
    return random_choice(probe, kColumns);
  }
  Board board;
  CellScores scores;
  std::optional<Selection> last;
  FakePlatform platform;
};

TEST_F(MoveSelection, TiesAreBrokenByTheStartColumn) {
  score("B1") = 5;
  score("F1") = 5;
  std::map<std::string, int> chosen;
  for (int i = 0; i < 400; ++i) {
    platform.clock = i * (1 / 18.2);
    const int start = next_start_column();
    const std::string cell = select();
    if (start <= 2) {
      EXPECT_EQ(cell, "B1") << start;
    } else if (start <= 6) {
      EXPECT_EQ(cell, "F1") << start;
    }
    ++chosen[cell];
  }
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_GT(chosen["F1"], chosen["B1"]);
}

TEST_F(MoveSelection, ThresholdFallsFromAnOccupiedMaximum) {
  place("D1", Side::X);
  score("D1") = 81;  // an own piece: 1.0 plus its column weight
  for (const double clock : {0.0, 43200.0, 86399.0}) {
    platform.clock = clock;
    // Every candidate scores 1.0, so the threshold falls from 80 to 0 by one pass from
    // column A each; the pass after the 80th plays the candidate of its start column.
    FakePlatform probe;
    probe.clock = platform.clock;
    probe.random() = platform.random();
    int start = 0;
    std::int64_t draws = 0;
    for (int from_a = 0;;) {
      start = random_choice(probe, kColumns);
      ++draws;
      if (from_a == 80) break;
      if (start == 1) ++from_a;
    }
    const std::string expected = start == 4 ? "D2" : std::string(1, static_cast<char>('A' + start - 1)) + "1";
    EXPECT_EQ(select(), expected) << clock;
    EXPECT_EQ(last->threshold, 0.0) << clock;
    EXPECT_EQ(last->draws, draws) << clock;
  }
}

TEST_F(MoveSelection, OnlyTheStrictlyBestCandidateIsChosen) {
  score("C1") = 310;
  score("E1") = 300;
  for (int i = 0; i < 50; ++i) {
    platform.clock = i * 0.1;
    EXPECT_EQ(select(), "C1");
  }
}

TEST_F(MoveSelection, AllScoresBelowZeroStartFromZero) {
  for (double& s : scores) s = -5;
  score("G1") = 0;
  EXPECT_EQ(select(), "G1");
  EXPECT_EQ(last->threshold, -1.0);
}

TEST_F(MoveSelection, UnplayableMaximumIsNeverChosen) {
  score("D3") = 700;  // empty but not playable
  score("A1") = 2;
  EXPECT_EQ(select(), "A1");
}

TEST_F(MoveSelection, HandEditedScoresStillEnd) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* high_cell;
    double high;
    const char* best_cell;
    double best;
  };
  const Case cases[]{
      {"D3", 1e300, "B1", 2},                                  // descent of 1e300 steps
      {"D3", std::ldexp(1.0, 60), "C1", std::ldexp(1.0, 59)},  // a step of 1 changes nothing
      {"D3", inf, "E1", 3},
      {"D3", std::nan(""), "F1", 4},
      {"D3", 5e6, "G1", 5},  // more steps than the selection takes one by one
  };
  // Every other candidate keeps the 1.0 of the turn reset.
  for (const Case& c : cases) {
    new_turn();
    score(c.high_cell) = c.high;
    score(c.best_cell) = c.best;
    EXPECT_EQ(select(), c.best_cell) << c.high << " threshold " << (last ? last->threshold : 0.0);
  }
  // Non-finite candidate scores: NaN ranks lowest, so a finite candidate wins.
  new_turn();
  for (double& s : scores) s = std::nan("");
  score("C1") = -1e9;
  EXPECT_EQ(select(), "C1");
  new_turn();
  score("A1") = inf;
  EXPECT_EQ(select(), "A1");
}

TEST_F(MoveSelection, NoCellOnAFullBoard) {
  for (const Cell c : kAllCells) board.play(c, c.row() % 2 == 0 ? Side::X : Side::O);
  EXPECT_EQ(select(), "");
}

}  // namespace
}  // namespace zantrix
