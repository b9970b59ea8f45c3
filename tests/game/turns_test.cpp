/*
 * Runs single turns of a game on a fake platform and checks the step each returns, the text it
 * prints and the board and flags it leaves. The Turns fixture supplies a reset game; a test sets
 * the series fields, places earlier moves with the helper, then calls a turn function for one
 * side. The transcript keeps growing across calls, so a test that compares its start clears it
 * first. The delay tests need only a platform.
 */
#include "game/turns.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/computer_choice.hpp"
#include "game/dialogue.hpp"
#include "game/game_state.hpp"
#include "game/opening_mode.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

using testing_support::cell;

class Turns : public ::testing::Test {
 protected:
  // A play speed of 1 keeps any pause tiny: play_speed_delay stops counting at 2.
  void SetUp() override {
    game.series.play_speed = 1;
    reset_for_new_game(game);
  }
  // Places a piece without going through a turn function, so sides need not alternate, but cells
  // must still be given bottom up.
  void move(Side side, const char* label) { play_move(game, platform, cell(label), side); }
  Game game;
  FakePlatform platform;
};

TEST_F(Turns, ComputerStatusLineInTheFirstGame) {
  game.series.game_type = GameType::computer_vs_computer;
  EXPECT_EQ(computer_turn(game, platform, Side::X), Step::o_turn);
  // The status line stood on line 1 of the screen before the board was drawn.
  const std::string expected = "  LAST MOVE = () QJCOMPAI(X) THINKING!....GMS( 1 ) LAST(GM) \n";
  // Only the start is compared, because the board drawing follows. With no move and no finished
  // game, the brackets and the text after LAST(GM) are empty.
  EXPECT_EQ(platform.transcript.substr(0, expected.size()), expected);
}

TEST_F(Turns, StatusLinesCarryTheLastMoveAndResult) {
  game.series.game_type = GameType::random_o_vs_computer_x;
  // GMS shows the game under way, one more than the games finished: 2 played gives GMS( 3 ).
  game.series.games_played = 2;
  game.series.last_result = GameResult{Side::X};
  move(Side::O, "D1");
  platform.transcript.clear();
  computer_turn(game, platform, Side::X);
  EXPECT_EQ(platform.transcript.substr(0, 73),
            "  LAST MOVE = (D1O01) QJCOMPAI(X) THINKING!....GMS( 3 ) LAST(GM) (X)WIN!\n");
  platform.transcript.clear();
  EXPECT_EQ(random_turn(game, platform, Side::O), Step::x_turn);
  // The computer's reply isn't fixed here, so its label is read back from the second move; 21
  // characters run up to the closing bracket.
  EXPECT_EQ(platform.transcript.substr(0, 21), "  LAST MOVE = (" + game.board.moves()[1].label() + "X02)");
  EXPECT_NE(platform.transcript.find(") RANDOM(O) THINKING!......GMS( 3 ) LAST(GM) (X)WIN!\n"), std::string::npos);
}

TEST_F(Turns, OpeningDrawsComeFromTheModesList) {
  struct Case {
    OpeningMode mode;
    const char* taken;  // the opponent's first move, or nullptr
    std::set<std::string> allowed;
  };
  // An opponent's piece on D1 replaces D1 with D2, the cell above it, in both modes. A piece on A1
  // leaves the match list unchanged, and A2 is not offered.
  const Case cases[]{
      {OpeningMode::match, nullptr, {"C1", "D1", "E1"}},
      {OpeningMode::risky, nullptr, {"A1", "B1", "C1", "D1", "E1", "F1", "G1"}},
      {OpeningMode::match, "D1", {"C1", "E1", "D2"}},
      {OpeningMode::risky, "D1", {"A1", "B1", "C1", "E1", "F1", "G1", "D2"}},
      {OpeningMode::match, "A1", {"C1", "D1", "E1"}},
  };
  for (const Case& c : cases) {
    std::set<std::string> seen;
    // Each pass draws on a new board at a later clock time. 300 passes span about 16 seconds,
    // enough for every allowed cell to turn up; the set comparison fails on a missing cell as well
    // as on a stray one.
    for (int i = 0; i < 300; ++i) {
      Board board;
      if (c.taken) board.play(cell(c.taken), Side::O);
      platform.clock = i * (1 / 18.2);
      seen.insert(opening_draw(board, c.mode, platform).label());
    }
    EXPECT_EQ(seen, c.allowed) << (c.mode == OpeningMode::risky ? "risky" : "match") << " "
                               << (c.taken ? c.taken : "-");
  }
}

TEST_F(Turns, WinIsPlayedBeforeABlockWithoutScoring) {
  game.series.game_type = GameType::computer_vs_computer;
  // X threatens A4 and F1 while O can win at B4. O must take the win, which is move 13 after nine
  // X and three O pieces.
  for (const char* label : {"A1", "A2", "A3", "C1", "D1", "E1", "C2", "D2", "E2"}) move(Side::X, label);
  for (const char* label : {"B1", "B2", "B3"}) move(Side::O, label);
  computer_turn(game, platform, Side::O);
  EXPECT_EQ(last_move_text(game.board), "B4O13");
  // Scoring would have flagged F1, under the gap F2 of X's row C2 D2 E2.
  for (bool flag : game.avoid_flags[Side::O]) EXPECT_FALSE(flag);
}

TEST_F(Turns, BeginningATurnClearsOnlyTheSidesAvoidFlags) {
  for (const Side side : {Side::X, Side::O}) {
    // Both sides are refilled on each pass, so the flags cleared for X can't pass for the result
    // of O's turn.
    for (const Side s : {Side::X, Side::O}) game.avoid_flags[s].fill(true);
    begin_turn(game, side);
    for (bool flag : game.avoid_flags[side]) EXPECT_FALSE(flag);
    for (bool flag : game.avoid_flags[other(side)]) EXPECT_TRUE(flag);
  }
}

TEST_F(Turns, FinishedGameEndsAtTheNextTurnStartWithoutPrinting) {
  game.series.game_type = GameType::human_o_vs_computer_x;
  game.result = GameResult{Side::O};
  game.avoid_flags[Side::X].fill(true);
  // The result is tested before begin_turn's clearing and before any output, whichever kind of
  // player is due.
  for (Step step : {computer_turn(game, platform, Side::X), human_turn(game, platform, Side::O),
                    random_turn(game, platform, Side::O)})
    EXPECT_EQ(step, Step::game_end);
  EXPECT_EQ(platform.transcript, "");
  for (bool flag : game.avoid_flags[Side::X]) EXPECT_TRUE(flag);  // the log's next reader still sees them
}

TEST_F(Turns, TurnsGoToThePlayersOfTheGameType) {
  struct Case {
    GameType type;
    PlayerKind x, o;
  };
  const Case cases[]{
      {GameType::human_o_vs_computer_x, PlayerKind::computer, PlayerKind::human},
      {GameType::computer_vs_computer, PlayerKind::computer, PlayerKind::computer},
      {GameType::random_o_vs_computer_x, PlayerKind::computer, PlayerKind::random},
      {GameType::human_vs_human, PlayerKind::human, PlayerKind::human},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(player_of(c.type, Side::X), c.x) << static_cast<int>(c.type);
    EXPECT_EQ(player_of(c.type, Side::O), c.o) << static_cast<int>(c.type);
  }
}

TEST(PlaySpeedDelay, CountsEveryStep) {
  // The second number is the counter after the loop: speed + 1, as 1000 gives 1001, or 1 when the
  // speed is below 1 and nothing is counted.
  const std::pair<std::int64_t, std::int64_t> cases[]{{1, 2}, {0, 1}, {-7, 1}, {1000, 1001}};
  for (const auto& [speed, counter] : cases) {
    FakePlatform platform;
    EXPECT_EQ(play_speed_delay(speed, platform), counter) << speed;
  }
}

// The pause is a poll point about every million counts, where a front end may hold the
// game (a suspension, a terminal too small): the count goes on from there, step by step.
TEST(PlaySpeedDelay, PollsAsItCountsAndCountsOnAfterEachPoll) {
  FakePlatform platform;
  // 2^24 counts with 16 polls make one poll per 2^20 = 1,048,576 counts.
  EXPECT_EQ(play_speed_delay(std::int64_t{1} << 24, platform), (std::int64_t{1} << 24) + 1);
  EXPECT_EQ(platform.polls, 16);
}

TEST(PlaySpeedDelay, AHaltRequestEndsALongPause) {
  FakePlatform platform;
  platform.halt = true;
  // The count is long enough to reach a poll, where the halt leaves by exception instead of
  // returning a counter.
  EXPECT_THROW(play_speed_delay(std::int64_t{1} << 24, platform), ProgramExit);
}

}  // namespace
}  // namespace zantrix
