/*
 * Checks the reset between games on a state that also holds a learned index which has already read
 * a file. The fixture wins a game for X, fills in the series by hand and makes X's index read two
 * records from the in-memory store. The tests then require board, result and avoid flags to be
 * cleared, while the series and both indexes keep their contents.
 */
#include "game/game_state.hpp"

#include <gtest/gtest.h>

#include "game/opening_mode.hpp"
#include "game/turns.hpp"
#include "learning/learned_file.hpp"
#include "learning/learned_file_names.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

using testing_support::cell;

// A game that ended with a four, with every value away from its start and the series well
// under way.
Game finished_game(FakePlatform& platform) {
  Game game;
  for (const char* label : {"A1", "B1", "A2", "B2", "A3", "B3", "A4"})
    play_move(game, platform, cell(label), game.board.move_count() % 2 == 0 ? Side::X : Side::O);
  // Filled in after the moves, so these are the values the reset meets. They agree with each
  // other: 2 wins for O, 1 for X and 1 draw make the 4 games played.
  Series& s = game.series;
  s.game_type = GameType::computer_vs_computer;
  s.opening_mode = OpeningMode::risky;
  s.play_speed = 123456789;
  s.games_played = 4;
  s.games_left = 3;
  s.wins[Side::O] = 2;
  s.wins[Side::X] = 1;
  s.draws = 1;
  s.last_result = GameResult{Side::O};
  for (Side side : {Side::X, Side::O}) game.avoid_flags[side].fill(true);
  // X's index has read its file: two records, counts 2 and 3.
  platform.file_store.files[kLearnedFileX] =
      "\"" + std::string(42, '#') + "\",\"D1\",5,2\r\n\"" + std::string(41, '#') + "X\",\"D2\",5,3\r\n";
  // Called for its effect, the total being dropped: it makes X's index read the file, and the
  // index then travels in the returned game.
  learned_total(learned_file_handle(game, platform, Side::X));
  return game;
}

TEST(GameReset, EveryValueOfTheGameGoesBackAndTheSeriesStays) {
  FakePlatform platform;
  Game game = finished_game(platform);
  ASSERT_EQ(game.result, GameResult{Side::X});
  // The counts 2 and 3 add up to 5, which proves the index was filled before the reset.
  ASSERT_EQ(game.learned_indexes[Side::X].count_total(), 5);
  const Series series = game.series;
  reset_for_new_game(game);

  EXPECT_EQ(game.board, Board{});
  EXPECT_FALSE(game.result.has_value());
  for (Side side : {Side::X, Side::O})
    for (bool flag : game.avoid_flags[side]) EXPECT_FALSE(flag);
  // The series and what the indexes have read stay.
  EXPECT_EQ(game.series, series);
  // X opened the finished game with A1, so O opens the next.
  EXPECT_EQ(game.series.next_first_mover, Side::O);
  EXPECT_EQ(game.learned_indexes[Side::X].key_count(), 2u);
  EXPECT_EQ(game.learned_indexes[Side::X].count_total(), 5);
  // No file was stored for O, so its index has no keys to keep.
  EXPECT_EQ(game.learned_indexes[Side::O].key_count(), 0u);
}

TEST(GameReset, OnlyRowOneIsOpenAfterTheReset) {
  FakePlatform platform;
  Game game = finished_game(platform);
  reset_for_new_game(game);
  for (const Cell c : kAllCells) {
    EXPECT_TRUE(game.board.is_empty(c)) << c.label();
    // Stones had reached A4 and B3, so a column height left behind would show as a wrong answer
    // here.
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
    // The game has only two moves and no result. With X first, O must open next although O also
    // made the last move.
    reset_for_new_game(game);
    EXPECT_EQ(game.series.next_first_mover, other(first)) << mark_of(first) << " moved first";
  }
}

}  // namespace
}  // namespace zantrix
