#include "game/turns.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/dialogue.hpp"
#include "game/game_state.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

using testing_support::cell;

// A full board in 42 legal moves, X first, on which nobody ever has four.
constexpr const char* kDrawnFullBoard =
    "E1 B1 G1 C1 B2 A1 B3 E2 E3 C2 E4 B4 D1 G2 D2 D3 B5 A2 E5 G3 G4 "
    "B6 C3 D4 C4 D5 C5 C6 G5 F1 F2 A3 F3 E6 G6 F4 F5 F6 A4 A5 D6 A6";
// The same game with moves 41 and 42 exchanged: O's D6 fills the board and makes four.
constexpr const char* kFullBoardWonByMove42 =
    "E1 B1 G1 C1 B2 A1 B3 E2 E3 C2 E4 B4 D1 G2 D2 D3 B5 A2 E5 G3 G4 "
    "B6 C3 D4 C4 D5 C5 C6 G5 F1 F2 A3 F3 E6 G6 F4 F5 F6 A4 A5 A6 D6";

class PlayMove : public ::testing::Test {
 protected:
  void SetUp() override { reset_for_new_game(game); }

  void play(Side side, const char* label) { play_move(game, platform, cell(label), side); }

  // Plays the cells in turn; X moves when an even number of moves is made.
  void play_cells(const std::string& cells) {
    std::istringstream in(cells);
    for (std::string label; in >> label;)
      play_move(game, platform, cell(label), game.board.move_count() % 2 == 0 ? Side::X : Side::O);
  }

  Game game;
  FakePlatform platform;
};

TEST_F(PlayMove, FirstMoveXInD1) {
  play(Side::X, "D1");
  const Board& b = game.board;
  const std::string text = std::string(18, '#') + "X" + std::string(23, '#');
  EXPECT_EQ(b.text().str(), text);
  EXPECT_EQ(b.text(Marks::exchanged).str(), std::string(18, '#') + "O" + std::string(23, '#'));
  EXPECT_EQ(b.move_count(), 1);
  EXPECT_EQ(b.move_numbers()[cell("D1")], 1);
  EXPECT_EQ(last_move_text(b), "D1X01");
  EXPECT_EQ(game.series.next_first_mover, Side::O);
  EXPECT_TRUE(b.is_legal(cell("D2")));
  EXPECT_FALSE(game.result.has_value());
  // The board was drawn and the move logged.
  EXPECT_EQ(platform.screen.row_text(18).substr(0, 44), "          A1=      B1=      C1=      D1= X01");
  EXPECT_EQ(platform.file_store.files.at("LASTGAMESSAVED.TXT").substr(0, 64),
            " GAMEPLD = 1  :  MOVENUM =  1  :  MOVTYPN = X :  MOVMADE = D1 : ");
}

TEST_F(PlayMove, OnlyTheFirstMoveDecidesWhoOpensTheNextGame) {
  play(Side::O, "C1");
  EXPECT_EQ(game.series.next_first_mover, Side::X);
  EXPECT_EQ(game.board.text().view()[12], 'O');
  EXPECT_EQ(game.board.text(Marks::exchanged).view()[12], 'X');
  play(Side::X, "D1");
  EXPECT_EQ(game.series.next_first_mover, Side::X);
  EXPECT_EQ(game.board.text(Marks::exchanged).view()[18], 'O');
}

TEST_F(PlayMove, MoveNumbersNineAndTenHaveTwoDigits) {
  play_cells("A1 A2 A3 A4 A5 A6 B1 B2 B3");
  EXPECT_EQ(last_move_text(game.board), "B3X09");
  EXPECT_EQ(platform.screen.row_text(12).substr(23, 3), "X09");  // row 3, column B
  play_cells("B4");
  EXPECT_EQ(last_move_text(game.board), "B4O10");
  EXPECT_EQ(game.board.move_numbers()[cell("B3")], 9);
  EXPECT_EQ(platform.screen.row_text(9).substr(23, 3), "O10");  // row 4, column B
}

TEST_F(PlayMove, TheCompletingMoveRecordsTheWin) {
  struct Case {
    const char* what;
    const char* moves;  // X first; the last move completes the four
    Side winner;
  };
  const std::vector<Case> cases{
      {"column", "A1 B1 A2 B2 A3 B3 A4", Side::X},
      {"row", "A1 A2 B1 B2 C1 C2 D1", Side::X},
      {"rising to the right", "A1 B1 B2 C1 D1 C2 C3 D2 E1 D3 D4", Side::X},
      {"rising to the left", "D1 C1 C2 B1 A1 B2 B3 A2 G1 A3 A4", Side::X},
      {"column of O", "G1 A1 G2 A2 F1 A3 G3 A4", Side::O},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string moves = c.moves;
    play_cells(moves.substr(0, moves.rfind(' ')));
    EXPECT_FALSE(game.result.has_value()) << c.what;
    play_cells(moves.substr(moves.rfind(' ') + 1));
    EXPECT_EQ(game.result, GameResult{c.winner}) << c.what;
  }
}

TEST_F(PlayMove, OnlyTheFortySecondMoveDrawsTheGame) {
  std::istringstream in(kDrawnFullBoard);
  for (std::string label; in >> label;) {
    EXPECT_FALSE(game.result.has_value()) << game.board.move_count();
    play_cells(label);
  }
  EXPECT_EQ(game.board.move_count(), 42);
  EXPECT_EQ(last_move_text(game.board), "A6O42");
  EXPECT_EQ(game.result, GameResult{});
}

TEST_F(PlayMove, AFourWithTheFortySecondMoveIsAWin) {
  const std::string moves = kFullBoardWonByMove42;
  play_cells(moves.substr(0, moves.rfind(' ')));
  EXPECT_FALSE(game.result.has_value());
  play_cells("D6");
  EXPECT_TRUE(game.board.is_full());
  EXPECT_EQ(game.result, GameResult{Side::O});
}

TEST_F(PlayMove, TheLogLineReadsEachSidesAvoidFlagsAsTheyStand) {
  // X on C1 and D1, O on C2: an "N" on B1 left by X's last turn takes X from 801 down to
  // 581; O's flag on A1 changes nothing (O 61).
  game.avoid_flags[Side::X][cell("B1")] = true;
  game.avoid_flags[Side::O][cell("A1")] = true;
  play(Side::X, "C1");
  play(Side::O, "C2");
  play(Side::X, "D1");
  const std::string& log = platform.file_store.files.at("LASTGAMESSAVED.TXT");
  // 100 * 61 / 642 and 100 * 581 / 642.
  const std::string shares = " : (O)SCORE =   9.502 : (X)SCORE =  90.498\r\n";
  EXPECT_EQ(log.substr(log.size() - shares.size()), shares);
}

}  // namespace
}  // namespace zantrix
