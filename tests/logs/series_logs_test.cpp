#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/series.hpp"
#include "logs/log_writer.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

// The whole program, human against human, for one series of one game that O wins in column
// D, then quit: a log left by an earlier run is emptied at the series start, and each log
// holds the one game and its line of dashes.
TEST(SeriesLogs, OneGameThroughTheWholeProgram) {
  Game game;
  FakePlatform platform;
  platform.file_store.files[kGameLogName] = "an earlier run's moves\r\n";
  for (const char* entry : {"", "1", "1", "4", "O", "D1", "E1", "D2", "E2", "D3", "E3", "D4", "Q"})
    platform.entries.push_back(entry);
  try {
    main_program(game, platform);
  } catch (const ProgramExit&) {
  }
  const std::string& moves = platform.file_store.files[kGameLogName];
  const std::string& boards = platform.file_store.files[kBoardLogName];
  EXPECT_EQ(
      moves.substr(0, 105),
      " GAMEPLD = 1  :  MOVENUM =  1  :  MOVTYPN = O :  MOVMADE = D1 : (O)SCORE =  98.780 : (X)SCORE =   1.220\r\n");
  EXPECT_EQ(moves.size(), 7 * 105u + 108u);
  EXPECT_EQ(moves.substr(moves.size() - 108), " " + std::string(105, '-') + "\r\n");
  EXPECT_EQ(boards.size(), 435u + 70u);
  EXPECT_EQ(boards.substr(0, 15), " GAMEPLD = 1 \r\n");
  EXPECT_TRUE(platform.problems.empty());
}

}  // namespace
}  // namespace zantrix
