/*
 * Checks what reset_game_state clears between games and what it keeps for the running series. The
 * fixture dirties a finished game, and the first test compares each part of the state after the
 * reset with a fresh Game patched by the expected differences. The other tests run board_setup
 * after the reset, as the rows above the first are closed only there, and play two moves between
 * two start_game calls to see which side is due to open next.
 */
#include <string>

#include "board/board_fixture.hpp"

namespace zantrix {
namespace {

class ResetTest : public BoardTest {
 protected:
  // A game that has ended on move 42 with a four, with every value of every subsystem
  // away from its reset value and the series well under way.
  void finish_a_game() {
    game.flow.game_type = 2;
    play_cells(kFullBoardWonByMove42);
    game.board.x_has_four = 1;
    game.board.playable.fill('#');
    game.board.human_x_moved = game.board.human_o_moved = game.board.random_o_moved = 1;

    FlowState& f = game.flow;
    f.opening_mode = "R";
    f.first_mover_answer = "x";
    f.start_answer = "go";
    f.again_answer = "n";
    f.play_speed = 123456789;
    f.delay_counter = 123456789;
    f.games_played = 4;
    f.games_left = 3;
    f.wins_o = 2;
    f.wins_x = 1;
    f.draws = 1;
    f.last_result = "(O)WIN!";
    for (Side s : {Side::X, Side::O}) {
      f.best_score[s] = 81.0;
      f.column_scanned[s].fill(1);
      game.tables.cell_score[s].fill(-999.0);
      game.tables.avoid_flag[s].fill(true);
      game.tables.own_threat_penalty[s] = -1000;
      game.tables.foe_threat_penalty[s] = -2000;
      game.finder.can_win[s] = 1;
      game.finder.must_block[s] = 1;
      game.learn.learn_file_name[s] = s == Side::X ? kLearnFileX : kLearnFileO;
    }
    f.random_pick = 7;
    game.learn.learn_score = 9;
    game.learn.learn_count = 1;
    game.learn.learn_total = 12;
    game.logs.game_log_name = kGameLogName;
    game.logs.board_log_name = kBoardLogName;
    game.logs.position_total[Side::X] = 300.0;
    game.logs.position_total[Side::O] = 200.0;
    game.logs.position_total_sum = 500.0;
    game.logs.position_share[Side::X] = 60.0;
    game.logs.position_share[Side::O] = 40.0;
  }
};

TEST_F(ResetTest, EveryPerGameValueGoesBackAndTheSeriesStays) {
  finish_a_game();
  // Copied before the reset, because the values that carry over are compared with what they were
  // and not with constants.
  const Game finished = game;
  reset_game_state(game);

  // Program-start values, then what the reset sets and what the series carries over.
  Game expected;
  // The flow starts from the finished game and the other parts from a new Game. A field added to
  // FlowState and its comparison is thus expected to survive the reset unless it is put back here;
  // elsewhere it is expected to return to its initial value.
  expected.flow = finished.flow;
  expected.flow.best_score = {};
  expected.flow.column_scanned = {};
  expected.flow.random_pick = 0;
  expected.tables.own_threat_penalty = finished.tables.own_threat_penalty;
  expected.tables.foe_threat_penalty = finished.tables.foe_threat_penalty;
  for (Side s : {Side::X, Side::O}) expected.tables.cell_score[s].fill(1.0);
  BoardState& b = expected.board;
  b.board_cell.fill(' ');
  b.playable.fill(' ');  // every cell, until the board set-up closes rows 2 to 6
  b.cell_move_number.fill("  ");
  b.board_text_cell.fill('#');
  b.board_text_swapped_cell.fill('#');
  b.board_text = b.board_text_swapped = std::string(42, '#');
  b.move_cell_history.fill("#");
  b.next_first_mover = "O";

  // A failure here names the part that differs but not the field.
  EXPECT_TRUE(game.board == expected.board);
  EXPECT_TRUE(game.flow == expected.flow);
  EXPECT_TRUE(game.tables == expected.tables);
  EXPECT_TRUE(game.finder == expected.finder);
  EXPECT_TRUE(game.learn == expected.learn);
  EXPECT_TRUE(game.logs == expected.logs);
  // The same, readably, for the values a missed assignment would most likely leave behind.
  EXPECT_EQ(game.board.move_count, 0);
  EXPECT_EQ(game.board.board_text, std::string(42, '#'));
  // Index 41 is the 42nd entry, so a clearing loop that stops early shows up here.
  EXPECT_EQ(game.board.move_cell_history[41], "#");
  EXPECT_EQ(game.board.board_text_history[41], "");
  EXPECT_EQ(game.board.window_text[15], "");
  EXPECT_EQ(game.board.board_full, 0);
  EXPECT_EQ(game.board.o_has_four, 0);
  EXPECT_EQ(game.board.x_has_four, 0);
}

TEST_F(ResetTest, BoardSetupLeavesOnlyRowOnePlayable) {
  finish_a_game();
  reset_game_state(game);
  for (std::size_t k = 0; k < kCells; ++k) EXPECT_EQ(game.board.playable[k], ' ') << k;
  // The order matters: the reset blanks every playable flag, so running it after the set-up would
  // open rows 2 to 6 again.
  board_setup(game.board);
  for (int k = 0; k < kCells; ++k) {
    EXPECT_EQ(game.board.board_cell[static_cast<std::size_t>(k)], ' ') << k;
    EXPECT_EQ(game.board.playable[static_cast<std::size_t>(k)], row_of(k) == 1 ? ' ' : '#') << k;
  }
}

TEST_F(ResetTest, NextFirstMoverSurvivesTheReset) {
  struct Case {
    const char* first;
    const char* second;
  };
  // Both openers are tried, since a reset that stored "O" every time would pass with X first
  // alone.
  for (const Case& c : {Case{"X", "O"}, Case{"O", "X"}}) {
    start_game();
    play(c.first, "D1");
    play(c.second, "D2");
    start_game();
    EXPECT_EQ(game.board.next_first_mover, c.second) << c.first << " moved first";
  }
}

}  // namespace
}  // namespace zantrix
