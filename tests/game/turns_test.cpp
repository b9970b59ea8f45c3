#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/apply_move.hpp"
#include "board/game_reset.hpp"
#include "game/opening_draw.hpp"
#include "game/play_speed_delay.hpp"
#include "game/turns.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

class Turns : public ::testing::Test {
 protected:
  void SetUp() override {
    game.flow.play_speed = 1;
    reset_game_state(game);
    board_setup(game.board);
  }
  void move(const char* side, const char* cell) {
    game.board.side = std::string(side);
    game.board.move_cell = std::string(cell);
    apply_move(game, platform);
  }
  Game game;
  FakePlatform platform;
};

TEST_F(Turns, ComputerStatusLineInTheFirstGame) {
  game.flow.game_type = 2;
  EXPECT_EQ(computer_turn(game, platform, Side::X), Step::computer_o);
  // The status line stood on line 1 of the screen before the board was drawn.
  const std::string expected = "  LAST MOVE = () QJCOMPAI(X) THINKING!....GMS( 1 ) LAST(GM) \n";
  EXPECT_EQ(platform.transcript.substr(0, expected.size()), expected);
}

TEST_F(Turns, StatusLinesCarryTheLastMoveAndResult) {
  game.flow.game_type = 3;
  game.flow.games_played = 2;
  game.flow.last_result = "(X)WIN!";
  move("O", "D1");
  platform.transcript.clear();
  computer_turn(game, platform, Side::X);
  EXPECT_EQ(platform.transcript.substr(0, 73), "  LAST MOVE = (D1O01) QJCOMPAI(X) THINKING!....GMS( 3 ) LAST(GM) (X)WIN!\n");
  platform.transcript.clear();
  EXPECT_EQ(random_turn(game, platform), Step::computer_x);
  EXPECT_EQ(platform.transcript.substr(0, 21), "  LAST MOVE = (" + game.board.move_cell_history[1] + "X02)");
  EXPECT_NE(platform.transcript.find(") RANDOM(O) THINKING!......GMS( 3 ) LAST(GM) (X)WIN!\n"), std::string::npos);
}

TEST_F(Turns, OpeningDrawsComeFromTheModesList) {
  struct Case {
    std::string mode;
    const char* taken;  // the opponent's first move, or nullptr
    std::set<std::string> allowed;
  };
  const Case cases[]{
      {"", nullptr, {"C1", "D1", "E1"}},
      {"R", nullptr, {"A1", "B1", "C1", "D1", "E1", "F1", "G1"}},
      {"", "D1", {"C1", "E1", "D2"}},
      {"R", "D1", {"A1", "B1", "C1", "E1", "F1", "G1", "D2"}},
      {"", "A1", {"C1", "D1", "E1"}},
  };
  for (const Case& c : cases) {
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
      SetUp();
      game.flow.opening_mode = c.mode;
      if (c.taken) move("O", c.taken);
      platform.clock = i * (1 / 18.2);
      game.board.move_cell.clear();
      opening_draw(game, platform);
      seen.insert(game.board.move_cell);
    }
    EXPECT_EQ(seen, c.allowed) << c.mode << " " << (c.taken ? c.taken : "-");
  }
}

TEST_F(Turns, WinIsPlayedBeforeABlockWithoutScoring) {
  game.flow.game_type = 2;
  for (const char* cell : {"A1", "A2", "A3"}) move("X", cell);
  for (const char* cell : {"B1", "B2", "B3"}) move("O", cell);
  computer_turn(game, platform, Side::O);
  EXPECT_EQ(game.board.last_move_cell, "B4");
  EXPECT_EQ(game.finder.can_win[Side::O], 1);
  for (double s : game.tables.cell_score[Side::O]) EXPECT_EQ(s, 1.0);
}

TEST_F(Turns, FinishedGameEndsAtTheNextTurnStartWithoutPrinting) {
  game.flow.game_type = 1;
  game.board.o_has_four = 1;
  for (Step step : {computer_turn(game, platform, Side::X), human_turn(game, platform, Side::O), random_turn(game, platform)})
    EXPECT_EQ(step, Step::game_end);
  EXPECT_EQ(platform.transcript, "");
}

TEST_F(Turns, SecondGameDispatchDrawsOnceAndHandsOverToNextFirstMover) {
  game.flow.game_type = 2;
  game.board.next_first_mover = "O";
  EXPECT_EQ(game_start(game, platform), Step::computer_o);
  EXPECT_EQ(platform.transcript.substr(0, 2), "\f\f");  // game start clear, then the drawing
  EXPECT_EQ(std::count(platform.transcript.begin(), platform.transcript.end(), '\f'), 2);
  game.flow.game_type = 0;
  EXPECT_EQ(game_start(game, platform), Step::first_game_menu);
}

TEST_F(Turns, GameEndCountsAFourOnMove42AsAWin) {
  game.flow.games_left = 2;
  game.board.board_full = 1;
  game.board.o_has_four = 1;
  EXPECT_EQ(game_end(game, platform), Step::game_start);
  EXPECT_EQ(game.flow.wins_o, 1);
  EXPECT_EQ(game.flow.draws, 0);
  EXPECT_EQ(game.flow.last_result, "(O)WIN!");
  game.board.o_has_four = 0;
  EXPECT_EQ(game_end(game, platform), Step::series_end);
  EXPECT_EQ(game.flow.draws, 1);
  EXPECT_EQ(game.flow.last_result, "DRAW!");
  EXPECT_EQ(game.flow.games_played, 2);
}

TEST(PlaySpeedDelay, CountsEveryStep) {
  const std::pair<std::int64_t, std::int64_t> cases[]{{1, 2}, {0, 1}, {-7, 1}, {1000, 1001}};
  for (const auto& [speed, counter] : cases) {
    FlowState flow;
    FakePlatform platform;
    flow.play_speed = speed;
    play_speed_delay(flow, platform);
    EXPECT_EQ(flow.delay_counter, counter) << speed;
  }
}

TEST(PlaySpeedDelay, AHaltRequestEndsALongPause) {
  FlowState flow;
  FakePlatform platform;
  platform.halt = true;
  flow.play_speed = std::int64_t{1} << 24;
  EXPECT_THROW(play_speed_delay(flow, platform), ProgramExit);
}

}  // namespace
}  // namespace zantrix
