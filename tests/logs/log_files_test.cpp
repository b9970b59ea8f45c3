#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "logs/game_log.hpp"
#include "logs/log_fixture.hpp"

namespace zantrix {
namespace {

using LogFiles = LogFixture;

const std::string kGameSeparator = " " + std::string(105, '-');
const std::string kBoardSeparator = " " + std::string(67, '-');

// A row line with three blanks in every cell but those given.
std::string row_line(int row, const std::map<char, std::string>& filled = {}) {
  std::string line;
  for (char column = 'A'; column <= 'G'; ++column) {
    line += column == 'A' ? "     " : "  ";
    line += std::string{column, static_cast<char>('0' + row)} + "= ";
    const auto it = filled.find(column);
    line += it == filled.end() ? "   " : it->second;
  }
  return line;
}

// O wins game 1 in column D on move 7, X answering in column E.
TEST_F(LogFiles, BoardLogOfAGameOWinsOnMoveSevenByteForByte) {
  play("OD1 XE1 OD2 XE2 OD3 XE3 OD4");
  ASSERT_EQ(game.result, GameResult{Side::O});
  log_final_board(game_files(platform), 1, game.board);

  const std::vector<std::string> expected{
      " GAMEPLD = 1 ",
      "",
      row_line(6),
      "",
      row_line(5),
      "",
      row_line(4, {{'D', "O07"}}),
      "",
      row_line(3, {{'D', "O05"}, {'E', "X06"}}),
      "",
      row_line(2, {{'D', "O03"}, {'E', "X04"}}),
      "",
      row_line(1, {{'D', "O01"}, {'E', "X02"}}),
  };
  EXPECT_EQ(lines_of(file(kBoardLogName)), expected);
  EXPECT_EQ(file(kBoardLogName).size(), 435u);
  EXPECT_EQ(expected[6], "     A4=      B4=      C4=      D4= O07  E4=      F4=      G4=    ");
}

TEST_F(LogFiles, FullBoardAndTwoDigitGameNumber) {
  // Columns alternate XXOOXX / OOXXOO in pairs, a draw, numbered column by column.
  const std::string first = "XXOOXX", second = "OOXXOO";
  Board board;
  for (const Cell c : kAllCells) {
    const char mark = ((c.column() / 2) % 2 == 0 ? first : second)[static_cast<std::size_t>(c.row() - 1)];
    board.play(c, mark == 'X' ? Side::X : Side::O);
  }
  log_final_board(game_files(platform), 10, board);
  const std::vector<std::string> lines = lines_of(file(kBoardLogName));
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], " GAMEPLD = 10 ");
  EXPECT_EQ(lines[12], "     A1= X01  B1= X07  C1= O13  D1= O19  E1= X25  F1= X31  G1= O37");
  EXPECT_EQ(lines[2], "     A6= X06  B6= X12  C6= O18  D6= O24  E6= X30  F6= X36  G6= O42");
  for (std::size_t i = 2; i < 13; i += 2) EXPECT_EQ(lines[i].size(), 66u);
}

// Two games of a series with the game end's writes in their order: each log holds the games
// in turn, each followed by its line of dashes, and both number the games alike.
TEST_F(LogFiles, SeriesOfTwoGames) {
  file(kGameLogName) = "an old run's log\r\n";
  file(kBoardLogName) = "an old run's boards\r\n";
  clear_game_log(game_files(platform));
  clear_board_log(game_files(platform));
  EXPECT_EQ(file(kGameLogName), "");
  EXPECT_EQ(file(kBoardLogName), "");

  start_game();
  play("OD1 XE1 OD2 XE2 OD3 XE3 OD4");
  end_game();
  start_game();
  play("XA1 OB1 XA2 OB2 XA3 OB3 XA4");
  end_game();

  const std::vector<std::string> games = lines_of(file(kGameLogName));
  ASSERT_EQ(games.size(), 16u);
  EXPECT_EQ(games[7], kGameSeparator);
  EXPECT_EQ(games[15], kGameSeparator);
  EXPECT_EQ(games[6].substr(0, 32), " GAMEPLD = 1  :  MOVENUM =  7  :");
  EXPECT_EQ(games[8].substr(0, 46), " GAMEPLD = 2  :  MOVENUM =  1  :  MOVTYPN = X ");

  const std::vector<std::string> boards = lines_of(file(kBoardLogName));
  ASSERT_EQ(boards.size(), 28u);
  EXPECT_EQ(boards[0], " GAMEPLD = 1 ");
  EXPECT_EQ(boards[13], kBoardSeparator);
  EXPECT_EQ(boards[14], " GAMEPLD = 2 ");
  EXPECT_EQ(boards[20], row_line(4, {{'A', "X07"}}));
  EXPECT_EQ(boards[27], kBoardSeparator);
  EXPECT_EQ(file(kGameLogName).size(), 14 * 105u + 2 * 108u);
  EXPECT_EQ(file(kBoardLogName).size(), 2 * (435u + 70u));
}

TEST_F(LogFiles, MissingLogsAreCreated) {
  clear_game_log(game_files(platform));
  clear_board_log(game_files(platform));
  EXPECT_TRUE(has_file(kGameLogName));
  EXPECT_TRUE(has_file(kBoardLogName));

  platform.file_store.files.clear();
  log_game_separator(game_files(platform));
  log_board_separator(game_files(platform));
  EXPECT_EQ(file(kGameLogName), kGameSeparator + "\r\n");
  EXPECT_EQ(file(kBoardLogName), kBoardSeparator + "\r\n");
}

// The folder refuses every write to the logs (read-only, a folder of that name, a full disk):
// the entries are lost, the game runs exactly as with working logs, the learned-data files
// stay as they were, and the operator is told once per log.
TEST_F(LogFiles, UnwritableLogsLeaveTheGameAndTheLearnedDataAlone) {
  const std::string learned_x = "records learned as X\r\n";
  const std::string learned_o = "records learned as O\r\n";
  file("ZNTRXB7X6DATA1.TXT") = learned_x;
  file("ZNTRXB7X6DATA2.TXT") = learned_o;
  platform.file_store.failing = {kGameLogName, kBoardLogName};

  const std::string moves = "OD1 XE1 OD2 XE2 OD3 XE3 OD4";
  clear_game_log(game_files(platform));
  clear_board_log(game_files(platform));
  play(moves);
  end_game();

  Game reference;
  FakePlatform working;
  reset_for_new_game(reference);
  clear_game_log(game_files(working));
  clear_board_log(game_files(working));
  play_on(reference, working, moves);

  EXPECT_EQ(game.board, reference.board);
  EXPECT_EQ(game.board.move_count(), 7);
  EXPECT_EQ(game.result, GameResult{Side::O});
  EXPECT_EQ(game.avoid_flags, reference.avoid_flags);
  EXPECT_EQ(platform.transcript, working.transcript);

  EXPECT_EQ(file("ZNTRXB7X6DATA1.TXT"), learned_x);
  EXPECT_EQ(file("ZNTRXB7X6DATA2.TXT"), learned_o);
  EXPECT_EQ(platform.file_store.files.size(), 2u);

  ASSERT_EQ(platform.problems.size(), 2u);
  EXPECT_NE(platform.problems[0].find(kGameLogName), std::string::npos);
  EXPECT_NE(platform.problems[1].find(kBoardLogName), std::string::npos);
}

// A log that works again takes the next entry; a later failure in the same series is not
// told again, as the operator has heard of the log already.
TEST_F(LogFiles, ALogThatRecoversTakesTheNextEntry) {
  platform.file_store.failing = {kGameLogName};
  play("OD1 XE1");
  EXPECT_EQ(platform.problems.size(), 1u);

  platform.file_store.failing.clear();
  play("OD2");
  const std::vector<std::string> lines = lines_of(file(kGameLogName));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 32), " GAMEPLD = 1  :  MOVENUM =  3  :");

  platform.file_store.failing = {kGameLogName};
  play("XE2");
  EXPECT_EQ(platform.problems.size(), 1u);
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// The series empties both logs before its first game; the per-game resets that follow must
// not make a still-failing log report itself again.
TEST(LogProblems, AFailingLogIsReportedOncePerSeriesNotPerGame) {
  Game game;
  FakePlatform platform;
  platform.file_store.failing = {kGameLogName, kBoardLogName};
  clear_game_log(game_files(platform));
  clear_board_log(game_files(platform));
  for (int g = 0; g < 3; ++g) {
    reset_for_new_game(game);
    play_move(game, platform, testing_support::cell("A1"), Side::X);
    log_final_board(game_files(platform), g + 1, game.board);
    log_game_separator(game_files(platform));
    log_board_separator(game_files(platform));
  }
  EXPECT_EQ(platform.problems.size(), 2u);
}

}  // namespace
}  // namespace zantrix
