#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/game_log.hpp"

#include "game/board_drawing.hpp"
#include "logs/log_fixture.hpp"

namespace zantrix {
namespace {

using GameLog = LogFixture;

// The line of game 1 when O opens on D1: the middle column pays O 81 and X 1, of 82.
const std::string kOpeningOnD1 =
    " GAMEPLD = 1  :  MOVENUM =  1  :  MOVTYPN = O :  MOVMADE = D1 : (O)SCORE =  98.780 : (X)SCORE =   1.220\r\n";

TEST_F(GameLog, OOpeningOnD1ByteForByte) {
  play("OD1");
  EXPECT_EQ(file(kGameLogName), kOpeningOnD1);
  EXPECT_EQ(kOpeningOnD1.size(), 105u);
}

TEST_F(GameLog, FirstMoveSharesByColumn) {
  struct Column {
    const char* cell;
    const char* mover;
    const char* other;
  };
  const std::vector<Column> columns{
      {"A1", " 95.455", "  4.545"}, {"B1", " 97.619", "  2.381"}, {"C1", " 98.387", "  1.613"},
      {"D1", " 98.780", "  1.220"}, {"E1", " 98.387", "  1.613"}, {"F1", " 97.619", "  2.381"},
      {"G1", " 95.455", "  4.545"},
  };
  for (const Column& c : columns) {
    for (const char* mover : {"O", "X"}) {
      start_game();
      platform.file_store.files.clear();
      play(mover + std::string(c.cell));
      const bool o_moved = std::string(mover) == "O";
      const std::string shares = std::string(" : (O)SCORE = ") + (o_moved ? c.mover : c.other) +
                                 " : (X)SCORE = " + (o_moved ? c.other : c.mover) + "\r\n";
      const std::string& log = file(kGameLogName);
      ASSERT_GE(log.size(), shares.size());
      EXPECT_EQ(log.substr(log.size() - shares.size()), shares) << mover << c.cell;
      EXPECT_NE(log.find(std::string(" MOVTYPN = ") + mover + " :  MOVMADE = " + c.cell + " : "), std::string::npos);
    }
  }
}

// O D1, X C1, O D2, X A1, O E1, X C2, O C3, X G1, O C4 leaves O at 1,311 and X at 161, that
// is 57/64 and 7/64 of the sum 1,472: shares of exactly 89.0625 and 10.9375, which go up to
// 89.063 and 10.938 and print a line summing to 100.001.
TEST_F(GameLog, ScriptedGameOneLinePerMoveEndingOnARoundingTie) {
  const std::vector<std::string> moves{"OD1", "XC1", "OD2", "XA1", "OE1", "XC2", "OC3", "XG1", "OC4"};
  for (const std::string& move : moves) play(move);

  const std::vector<std::string> lines = lines_of(file(kGameLogName));
  ASSERT_EQ(lines.size(), moves.size());
  EXPECT_EQ(lines[0] + "\r\n", kOpeningOnD1);
  EXPECT_EQ(lines[8],
            " GAMEPLD = 1  :  MOVENUM =  9  :  MOVTYPN = O :  MOVMADE = C4 : (O)SCORE =  89.063 : (X)SCORE =  10.938");
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string head = " GAMEPLD = 1  :  MOVENUM =  " + std::to_string(i + 1) +
                             "  :  MOVTYPN = " + moves[i].substr(0, 1) + " :  MOVMADE = " + moves[i].substr(1) +
                             " : (O)SCORE = ";
    EXPECT_EQ(lines[i].substr(0, head.size()), head);
    EXPECT_EQ(lines[i].size(), 103u);
  }
}

TEST_F(GameLog, TwoDigitNumbersLengthenTheLine) {
  // Move 12, X on A1, in game 10.
  const Board board = testing_support::played("B1 C1 D1 E1 F1 G1 B2 C2 D2 E2 F2 A1", Side::O);
  PerSide<double> shares;
  shares[Side::X] = shares[Side::O] = 50.0;
  const std::string line =
      " GAMEPLD = 10  :  MOVENUM =  12  :  MOVTYPN = X :  MOVMADE = A1 : (O)SCORE =  50.000 : (X)SCORE =  50.000\r\n";
  EXPECT_EQ(move_log_line(10, board, shares), line);
  EXPECT_EQ(line.size(), 107u);
  log_move(game_files(platform), 10, board, shares);
  EXPECT_EQ(file(kGameLogName), line);
}

TEST_F(GameLog, ADrawingWritesNothing) {
  play("OD1");
  const auto before = platform.file_store.files;
  draw_board(game.board, platform);
  EXPECT_EQ(platform.file_store.files, before);
}

}  // namespace
}  // namespace zantrix
