/*
 * Plays short games on a fake platform, hands them to learn_won_game and compares the two
 * learned-data files with the expected bytes. won_games holds the expected lines of six games, and
 * file_bytes turns them into a file's content, with the marks exchanged for the other file. The
 * later tests start from files that are damaged, failing, links or cut short, and check what is
 * kept, what is reported and that the X file is written before the O file. A fresh platform for
 * each case keeps files and reported problems apart.
 */
#include <gtest/gtest.h>

#include "learned_test_support.hpp"
#include "learning/learned_file.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_record.hpp"
#include "learning/learned_record_writer.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"
#include "support/game_files_of.hpp"

namespace zantrix {
namespace {

using learn_test::file_bytes;
using learn_test::Line;
using testing_support::cell;
using testing_support::played;

TEST(LearnRecordLine, SampleLineIsFiftyFiveBytesAndTwoDigitScoresFiftySix) {
  std::string out;
  append_learned_record_line(out, "##################XO######################", cell("C1"), 3, 1);
  // The score starts at offset 50: 44 bytes of quoted board, a comma, 4 bytes of quoted cell and a
  // comma. Score, comma, count and CR LF add 5 bytes for a one-digit score, so 55.
  EXPECT_EQ(out, "\"##################XO######################\",\"C1\",3,1\r\n");
  EXPECT_EQ(out.size(), 55u);
  out.clear();
  append_learned_record_line(out, std::string(42, '#'), cell("G6"), 61, 1);
  EXPECT_EQ(out.size(), 56u);
  EXPECT_EQ(out.substr(50), "61,1\r\n");
}

struct WonGame {
  const char* name;
  Side first;
  const char* moves;
  Side winner;
  Side table_file;  // the file whose lines the table gives; the other gets them exchanged
  std::vector<Line> lines;
};

// Lines run from the position before the winning move back to the one with a single piece, and the
// scores fall by one to end at 1. The cell is the winner's next move from that position, even
// where the loser is to move. A position with an even number of pieces gives two lines, first with
// the winner under the file's own mark, then exchanged. One with an odd number gives one line,
// with the side to move under the file's mark.
const std::vector<WonGame>& won_games() {
  // In the first game the six pieces before B1 give the lines scored 9 and 8. The five pieces
  // before F1 give 7, still with B1 as the cell, and exchanged because O is to move and must
  // appear as X in the X file. Positions of 6, 5, 4, 3, 2 and 1 pieces thus give 2 + 1 + 2 + 1 + 2
  // + 1 = 9 lines; an eighth move adds one more.
  static const std::vector<WonGame> games{
      {"X first, X wins on move 7",
       Side::X,
       "D1 D2 C1 C2 E1 F1 B1",
       Side::X,
       Side::X,
       {{"############XO####XO####X#####O###########", "B1", 9},
        {"############OX####OX####O#####X###########", "B1", 8},
        {"############OX####OX####O#################", "B1", 7},
        {"############XO####XO######################", "E1", 6},
        {"############OX####OX######################", "E1", 5},
        {"############O#####OX######################", "E1", 4},
        {"##################XO######################", "C1", 3},
        {"##################OX######################", "C1", 2},
        {"##################O#######################", "C1", 1}}},
      {"O first, X wins on move 8",
       Side::O,
       "A1 D1 B1 D2 C1 D3 A2 D4",
       Side::X,
       Side::X,
       {{"OO####O#####O#####XXX#####################", "D4", 10},
        {"O#####O#####O#####XXX#####################", "D4", 9},
        {"X#####X#####X#####OOO#####################", "D4", 8},
        {"O#####O#####O#####XX######################", "D3", 7},
        {"O#####O###########XX######################", "D3", 6},
        {"X#####X###########OO######################", "D3", 5},
        {"O#####O###########X#######################", "D2", 4},
        {"O#################X#######################", "D2", 3},
        {"X#################O#######################", "D2", 2},
        {"O#########################################", "D1", 1}}},
      {"O first, O wins on move 7, X file",
       Side::O,
       "D1 A1 D2 A2 D3 A3 D4",
       Side::O,
       Side::X,
       {{"OOO###############XXX#####################", "D4", 9},
        {"XXX###############OOO#####################", "D4", 8},
        {"XX################OOO#####################", "D4", 7},
        {"OO################XX######################", "D3", 6},
        {"XX################OO######################", "D3", 5},
        {"X#################OO######################", "D3", 4},
        {"O#################X#######################", "D2", 3},
        {"X#################O#######################", "D2", 2},
        {"##################O#######################", "D2", 1}}},
      {"X first, O wins on move 8, X file",
       Side::X,
       "A1 D1 A2 D2 B1 D3 B2 D4",
       Side::O,
       Side::X,
       {{"OO####OO##########XXX#####################", "D4", 10},
        {"OO####O###########XXX#####################", "D4", 9},
        {"XX####X###########OOO#####################", "D4", 8},
        {"OO####O###########XX######################", "D3", 7},
        {"OO################XX######################", "D3", 6},
        {"XX################OO######################", "D3", 5},
        {"OO################X#######################", "D2", 4},
        {"O#################X#######################", "D2", 3},
        {"X#################O#######################", "D2", 2},
        {"O#########################################", "D1", 1}}},
      {"X first, O wins on move 8, O file",
       Side::X,
       "A1 D1 B1 D2 G1 D3 F1 D4",
       Side::O,
       Side::O,
       {{"X#####X###########OOO#########X#####X#####", "D4", 10},
        {"X#####X###########OOO###############X#####", "D4", 9},
        {"O#####O###########XXX###############O#####", "D4", 8},
        {"X#####X###########OO################X#####", "D3", 7},
        {"X#####X###########OO######################", "D3", 6},
        {"O#####O###########XX######################", "D3", 5},
        {"X#####X###########O#######################", "D2", 4},
        {"X#################O#######################", "D2", 3},
        {"O#################X#######################", "D2", 2},
        {"X#########################################", "D1", 1}}},
      {"O first, O wins on move 7, O file",
       Side::O,
       "D1 A1 D2 B1 D3 G1 D4",
       Side::O,
       Side::O,
       {{"X#####X###########OOO###############X#####", "D4", 9},
        {"O#####O###########XXX###############O#####", "D4", 8},
        {"O#####O###########XXX#####################", "D4", 7},
        {"X#####X###########OO######################", "D3", 6},
        {"O#####O###########XX######################", "D3", 5},
        {"O#################XX######################", "D3", 4},
        {"X#################O#######################", "D2", 3},
        {"O#################X#######################", "D2", 2},
        {"##################X#######################", "D2", 1}}},
  };
  return games;
}

TEST(LearnWonGame, WonGamesOfSevenAndEightMovesReachBothFilesByteForByte) {
  for (const WonGame& g : won_games()) {
    FakePlatform platform;
    const Board game = played(g.moves, g.first);
    learn_won_game(game_files_of(platform), game, g.winner);
    EXPECT_TRUE(platform.problems.empty()) << g.name;
    const auto& files = platform.file_store.files;
    EXPECT_EQ(files.at(learned_file_name_of(g.table_file)), file_bytes(g.lines)) << g.name;
    EXPECT_EQ(files.at(learned_file_name_of(other(g.table_file))), file_bytes(g.lines, true)) << g.name;
    // Nine lines of 55 bytes make 495; the eighth move adds a line whose score, 10, has two
    // digits, so 56 bytes more.
    EXPECT_EQ(files.at(kLearnedFileX).size(), game.move_count() == 7 ? 495u : 551u) << g.name;
  }
}

TEST(LearnWonGame, SwappedFileShowsTheWinnerUnderItsOwnMark) {
  // X wins at F1; the O file's first line has X's pieces as O.
  FakePlatform platform;
  learn_won_game(game_files_of(platform), played("D1 D2 C1 C2 E1 E2 F1"), Side::X);
  const std::string& o_file = platform.file_store.files.at(kLearnedFileO);
  EXPECT_EQ(o_file.substr(0, 55), "\"############OX####OX####OX################\",\"F1\",9,1\r\n");
  // The last line has only D1 on the board and O to move, so in the O file the marks stay as
  // played and X's piece remains X.
  EXPECT_EQ(o_file.substr(o_file.size() - 55), "\"##################X#######################\",\"C1\",1,1\r\n");
}

TEST(LearnWonGame, LongestGamesWriteSixtyAndSixtyOneLines) {
  // Of the 40 positions with 1 to 40 pieces, 20 are even and count twice, which gives 60 lines: 9
  // of 55 bytes and 51 of 56, so 3351. Move 42 adds the position with 41 pieces, one line of 56
  // bytes.
  for (const auto& [n, bytes] : {std::pair{41, 3351u}, std::pair{42, 3407u}}) {
    FakePlatform platform;
    // Column by column; the writers take the last move as the winning one.
    Board game;
    for (int k = 0; k < n; ++k) game.play(Cell(k), k % 2 ? Side::O : Side::X);
    learn_won_game(game_files_of(platform), game, n % 2 ? Side::X : Side::O);
    const std::string& x_file = platform.file_store.files.at(kLearnedFileX);
    EXPECT_EQ(x_file.size(), bytes);
    EXPECT_EQ(platform.file_store.files.at(kLearnedFileO).size(), bytes);
    // Offset 45 is the opening quote of the cell; the 8 bytes from there hold the quoted cell, a
    // comma, the two-digit score and its comma.
    EXPECT_EQ(x_file.substr(45, 8), "\"" + Cell(n - 1).label() + "\"," + std::to_string(n == 42 ? 61 : 60) + ",");
  }
}

TEST(LearnWonGame, FewerThanTwoMovesCreateEmptyFiles) {
  // A line needs a position with at least one piece and a move of the winner after it, so neither
  // game yields one. The files must exist all the same: at throws for a missing name.
  for (const char* moves : {"", "D1"}) {
    FakePlatform platform;
    learn_won_game(game_files_of(platform), played(moves), Side::X);
    EXPECT_EQ(platform.file_store.files.at(kLearnedFileX), "") << '"' << moves << '"';
    EXPECT_EQ(platform.file_store.files.at(kLearnedFileO), "") << '"' << moves << '"';
  }
}

// The new lines follow the last record a reading takes, on a line of their own: the bytes
// after it, which no reading takes, go, and a last record without its line end gets one.
// Each mend is told once; the second won game finds nothing to mend.
TEST(LearnWonGame, NewLinesFollowTheLastRecordOfAnExistingFile) {
  // Four fields make a record here even when they hold no board or cell, so a,b,1,1 is kept while
  // the two fields of the first case are cut.
  const struct {
    const char* what;
    std::string file;
    std::string kept;
    const char* told;
  } cases[]{
      {"two fields without a line end", "earlier,line-without-end", "",
       "Cut the last 24 bytes of ZNTRXB7X6DATA1.TXT (bytes 1 to 24), which no reading takes, so that the won game's "
       "records are read as written."},
      {"one byte, an empty last line", "a,b,1,1\r\n\n", "a,b,1,1\r\n",
       "Cut the last byte of ZNTRXB7X6DATA1.TXT (byte 10), which no reading takes, so that the won game's records "
       "are read as written."},
      {"a record without its line end", "a,b,1,1", "a,b,1,1\r\n",
       "Ended the last line of ZNTRXB7X6DATA1.TXT (after byte 7) with CR LF, so that the won game's records are read "
       "as written."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform platform;
    platform.file_store.files[kLearnedFileX] = c.file;
    const Board game = played("D1 D2 C1 C2 E1 F1 B1");
    learn_won_game(game_files_of(platform), game, Side::X);
    learn_won_game(game_files_of(platform), game, Side::X);
    const std::string once = file_bytes(won_games()[0].lines);
    EXPECT_EQ(platform.file_store.files.at(kLearnedFileX), c.kept + once + once);
    // The O file did not exist before the first game, so it needs no mend and adds no message to
    // the one expected below.
    EXPECT_EQ(platform.file_store.files.at(kLearnedFileO),
              file_bytes(won_games()[0].lines, true) + file_bytes(won_games()[0].lines, true));
    EXPECT_EQ(platform.problems, std::vector<std::string>{c.told});
  }
}

TEST(LearnWonGame, AFailedFirstFileLeavesTheSecondAloneAndIsReportedOnce) {
  struct Case {
    Side winner;
    const char* failing;
    bool x_written, o_written;
  };
  // The X file is written first whoever won, so its failure leaves both files missing, while a
  // failure of the O file leaves the X file already written.
  for (const Case& c : {Case{Side::X, kLearnedFileX, false, false}, Case{Side::O, kLearnedFileX, false, false},
                        Case{Side::X, kLearnedFileO, true, false}, Case{Side::O, kLearnedFileO, true, false}}) {
    FakePlatform platform;
    platform.file_store.failing.insert(c.failing);
    const Board game = played("D1 D2 C1 C2 E1 F1 B1");
    learn_won_game(game_files_of(platform), game, c.winner);
    const auto& files = platform.file_store.files;
    EXPECT_EQ(files.count(kLearnedFileX) != 0, c.x_written) << c.failing;
    EXPECT_EQ(files.count(kLearnedFileO) != 0, c.o_written) << c.failing;
    ASSERT_EQ(platform.problems.size(), 1u);
    EXPECT_NE(platform.problems[0].find(c.failing), std::string::npos) << platform.problems[0];
    // Once the file can be written again, the next won game is learned in full.
    platform.file_store.failing.clear();
    learn_won_game(game_files_of(platform), game, c.winner);
    // The O file holds exactly one game in each case, because it took nothing at the first try.
    // The X file is not checked by size: where only the O file failed, it already has the first
    // game's records and gets them again. The problem count stays at 1, so the retry must report
    // nothing.
    EXPECT_EQ(files.at(kLearnedFileO).size(), 495u);
    EXPECT_EQ(platform.problems.size(), 1u);
  }
}

// A link under a learned-data file's name takes no record at any won game (with the X file
// a link, the O file is left alone too) and is told of once per series, not at every game.
TEST(LearnWonGame, ALinkTakesNoRecordAndIsReportedOncePerSeries) {
  struct Case {
    const char* link;
    bool x_written, o_written;
  };
  for (const Case& c : {Case{kLearnedFileX, false, false}, Case{kLearnedFileO, true, false}}) {
    FakePlatform platform;
    platform.file_store.links.insert(c.link);
    const Board game = played("D1 D2 C1 C2 E1 F1 B1");
    for (int series = 1; series <= 2; ++series) {
      // The restart begins a new series and lets the link be told of again; the problems already
      // recorded stay in the list, so its size equals the number of series so far.
      if (series > 1) platform.reset_for_restart();
      for (const Side winner : {Side::X, Side::O, Side::X}) learn_won_game(game_files_of(platform), game, winner);
      const auto& files = platform.file_store.files;
      EXPECT_EQ(files.count(kLearnedFileX) != 0, c.x_written) << c.link;
      EXPECT_EQ(files.count(kLearnedFileO) != 0, c.o_written) << c.link;
      ASSERT_EQ(platform.problems.size(), static_cast<std::size_t>(series)) << c.link;
      EXPECT_EQ(platform.problems.back(), std::string(c.link) +
                                              " is a symbolic link, which the game never follows; "
                                              "the game goes on without it.");
    }
  }
}

// Keeps only the first `budget` bytes of an append and then, as the real store does, cuts
// the file back to the start of the line that failed.
class ShortWriteStore : public MemoryFileStore {
 public:
  // The limit holds for each append on its own and is not used up from one call to the next.
  std::size_t budget = 0;
  bool append(const std::string& name, std::string_view bytes) override {
    std::string& file = files[name];
    if (bytes.size() <= budget) {
      file.append(bytes);
      return true;
    }
    // With 200 bytes of 55-byte lines the last line feed written is at offset 164, so 165 bytes,
    // three lines, are kept. Without a line feed in the written part nothing is kept, but
    // files[name] has already created the entry.
    const std::string_view written = bytes.substr(0, budget);
    const std::size_t line_start = written.rfind('\n');
    file.append(written.substr(0, line_start == std::string_view::npos ? 0 : line_start + 1));
    return false;
  }
};

// Hands out its own store in place of file_store, so a test on this platform must look for its
// files in store.
class ShortWritePlatform : public FakePlatform {
 public:
  FileStore& files() override { return store; }
  ShortWriteStore store;
};

TEST(LearnWonGame, AWriteFailingPartWayLeavesOnlyWholeRecords) {
  ShortWritePlatform platform;
  platform.store.budget = 200;  // three whole lines and part of the fourth
  const Board game = played("D1 D2 C1 C2 E1 F1 B1");
  learn_won_game(game_files_of(platform), game, Side::X);
  EXPECT_EQ(platform.store.files.at(kLearnedFileX),
            file_bytes({won_games()[0].lines.begin(), won_games()[0].lines.begin() + 3}));
  EXPECT_EQ(platform.store.files.count(kLearnedFileO), 0u);
  EXPECT_EQ(platform.problems.size(), 1u);

  platform.store.budget = 10000;
  learn_won_game(game_files_of(platform), game, Side::X);
  LearnedIndex index;
  // Each record counts 1: the three kept from the failed write and the nine of the second game,
  // which shows that the new lines read on cleanly after the old ones.
  EXPECT_EQ(learned_total({Side::X, index, game_files_of(platform)}), 12);
}

}  // namespace
}  // namespace zantrix
