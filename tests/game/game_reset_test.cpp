/*
 * Plays a short game to a four, dirties the rest of the state by hand, then checks what
 * reset_for_new_game clears and what it carries over. Board, result and avoid flags must return to
 * their starting values, while the series and the file problem reports stay. A last test resets an
 * unfinished game with either side opening.
 */
#include "game/game_reset.hpp"

#include <gtest/gtest.h>

#include "game/play_move.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

using testing_support::cell;

// A game that ended with a four, with every value away from its start and the series well
// under way.
Game finished_game(FakePlatform& platform) {
  Game game;
  // Even move counts give X A1 to A4 and odd ones give O B1 to B3, so the seventh move completes
  // X's four.
  for (const char* label : {"A1", "B1", "A2", "B2", "A3", "B3", "A4"})
    play_move(game, platform, cell(label), game.board.move_count() % 2 == 0 ? Side::X : Side::O);
  Series& s = game.series;
  s.game_type = GameType::computer_vs_computer;
  s.opening_mode = OpeningMode::risky;
  s.play_speed = 123456789;
  s.games_played = 4;
  s.games_left = 3;
  s.wins[Side::O] = 2;
  s.wins[Side::X] = 1;
  s.draws = 1;
  // Differs from this game's own result, a win for X, so the two cannot be mistaken for each
  // other.
  s.last_result = GameResult{Side::O};
  for (Side side : {Side::X, Side::O}) game.avoid_flags[side].fill(true);
  game.file_problem_reports.report(platform, "LASTGAMESSAVED.TXT", "reported in this series");
  return game;
}

TEST(GameReset, EveryValueOfTheGameGoesBackAndTheSeriesStays) {
  FakePlatform platform;
  Game game = finished_game(platform);
  ASSERT_EQ(game.result, GameResult{Side::X});
  // The reset works in place, so the values to compare with are copied first.
  const Game finished = game;
  reset_for_new_game(game);

  // A fresh Game with just two members carried over: anything else left from the finished game
  // breaks the equality.
  Game expected;
  expected.series = finished.series;
  expected.file_problem_reports = finished.file_problem_reports;
  EXPECT_TRUE(game == expected);
  EXPECT_EQ(game.series.next_first_mover, Side::O);
  EXPECT_EQ(game.board.move_count(), 0);
  EXPECT_FALSE(game.result.has_value());
  for (Side side : {Side::X, Side::O})
    for (bool flag : game.avoid_flags[side]) EXPECT_FALSE(flag);
}

TEST(GameReset, OnlyRowOneIsOpenAfterTheReset) {
  FakePlatform platform;
  Game game = finished_game(platform);
  reset_for_new_game(game);
  for (const Cell c : kAllCells) {
    EXPECT_TRUE(game.board.is_empty(c)) << c.label();
    EXPECT_EQ(game.board.is_legal(c), c.row() == 1) << c.label();
  }
}

TEST(GameReset, NextFirstMoverSurvivesTheReset) {
  for (const Side first : {Side::X, Side::O}) {
    FakePlatform platform;
    Game game;
    reset_for_new_game(game);
    play_move(game, platform, cell("D1"), first);
    play_move(game, platform, cell("D2"), other(first));
    reset_for_new_game(game);
    EXPECT_EQ(game.series.next_first_mover, other(first)) << mark_of(first) << " moved first";
  }
}

}  // namespace
}  // namespace zantrix
