#include <gtest/gtest.h>

#include <map>
#include <set>

#include "learning/learned_file.hpp"

#include "board/board_text.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_record_writer.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"
#include "support/game_files_of.hpp"

namespace zantrix {
namespace {

using testing_support::played;

// X on D1 and C1, O on D2: the position the records below are matched against.
class LearnedScores : public ::testing::Test {
 protected:
  void SetUp() override {
    board_ = played("D1 D2 C1");
    for (Side s : {Side::X, Side::O}) scores[s].fill(1.0);
  }
  std::string board() const { return board_.text().str(); }
  // As the game reads at a move, through an index that starts empty, so it reads the whole file.
  void add(Side side) {
    LearnedIndex index;
    add_learned_scores({side, index, game_files_of(platform)}, board_, scores[side]);
  }
  std::int64_t total(Side side) {
    LearnedIndex index;
    return learned_total({side, index, game_files_of(platform)});
  }
  static std::string line(const std::string& board, const std::string& cell, const std::string& score,
                          const std::string& count = "1") {
    return "\"" + board + "\",\"" + cell + "\"," + score + "," + count + "\r\n";
  }
  // The cells whose score moved away from 1.0, with the amount added.
  std::map<std::string, double> added(Side side) const {
    std::map<std::string, double> out;
    for (const Cell c : kAllCells)
      if (scores[side][c] != 1.0) out[c.label()] = scores[side][c] - 1.0;
    return out;
  }
  Board board_;
  PerSide<CellScores> scores;
  FakePlatform platform;
  MemoryFileStore& store = platform.file_store;
};

TEST_F(LearnedScores, AddsEveryMatchingRecordToItsCell) {
  const std::string b = board();
  std::string lower = b;
  lower[18] = 'x';
  const struct {
    const char* name;
    std::string file;
    std::map<std::string, double> expected;
  } cases[]{
      {"D1 is entry 18", line(b, "D1", "5"), {{"D1", 5}}},
      {"duplicates add twice", line(b, "C4", "5") + line(b, "C4", "5"), {{"C4", 10}}},
      {"first and last cell", line(b, "A1", "3") + line(b, "G6", "4"), {{"A1", 3}, {"G6", 4}}},
      {"no cell label, later records still read",
       line(b, "d1", "9") + line(b, "H1", "9") + line(b, "", "9") + line(b, "B1", "2"),
       {{"B1", 2}}},
      {"other boards never match",
       line(testing_support::with_marks_swapped(b), "A1", "9") + line(lower, "A1", "9") + line(b + "#", "A1", "9") +
           line(b.substr(1), "A1", "9"),
       {}},
      {"scores as read", line(b, "E2", "7.5") + line(b, "E2", "-3") + line(b, "E2", "abc"), {{"E2", 4.5}}},
      {"count is not used", line(b, "F1", "2", "99") + line(b, "F1", "2", "0"), {{"F1", 4}}},
      {"occupied cell still gains", line(b, "D1", "6") + line(b, "C1", "1"), {{"D1", 6}, {"C1", 1}}},
      {"record that cannot be read ends the reading",
       line(b, "A2", "1") + line(b, "A2", "1e999") + line(b, "A2", "1"),
       {{"A2", 1}}},
  };
  for (const auto& c : cases) {
    SetUp();
    store.files[kLearnedFileX] = c.file;
    add(Side::X);
    EXPECT_EQ(added(Side::X), c.expected) << c.name;
    EXPECT_TRUE(added(Side::O).empty()) << c.name;
  }
}

TEST_F(LearnedScores, MissingOrEmptyFileChangesNothingAndCreatesNothing) {
  add(Side::X);
  EXPECT_TRUE(added(Side::X).empty());
  EXPECT_TRUE(store.files.empty());
  store.files[kLearnedFileX] = "";
  add(Side::X);
  EXPECT_TRUE(added(Side::X).empty());
  EXPECT_TRUE(platform.problems.empty());
}

// A learned-data file the game cannot use reads as one without records, for the scores and
// for the summary's total alike; the operator hears of it once per series, however often it
// is read, and the file is never written.
TEST_F(LearnedScores, AnUnusableFileReadsAsEmptyAndIsReportedOncePerSeries) {
  const struct {
    const char* name;
    std::set<std::string> MemoryFileStore::*problem;
    const char* told;
  } cases[]{
      {"link", &MemoryFileStore::links, "is a symbolic link"},
      {"unreadable", &MemoryFileStore::unreadable,
       "Cannot read ZNTRXB7X6DATA1.TXT; the game goes on as if it held no records."},
  };
  for (const auto& c : cases) {
    SetUp();
    platform.problems.clear();
    platform.file_store = MemoryFileStore{};
    platform.file_store.files[kLearnedFileX] = line(board(), "D1", "5", "4");
    (platform.file_store.*c.problem).insert(kLearnedFileX);
    for (int series = 1; series <= 2; ++series) {
      for (int read = 0; read < 3; ++read) {
        add(Side::X);
        EXPECT_EQ(total(Side::X), 0) << c.name;
      }
      EXPECT_TRUE(added(Side::X).empty()) << c.name;
      ASSERT_EQ(platform.problems.size(), static_cast<std::size_t>(series)) << c.name;
      EXPECT_NE(platform.problems.back().find(kLearnedFileX), std::string::npos) << platform.problems.back();
      EXPECT_NE(platform.problems.back().find(c.told), std::string::npos) << platform.problems.back();
      platform.reset_for_restart();
      SetUp();
    }
    EXPECT_EQ(platform.file_store.files.at(kLearnedFileX), line(board(), "D1", "5", "4")) << c.name;
  }
}

TEST_F(LearnedScores, EachSideReadsItsOwnFileWithTheBoardAsPlayed) {
  store.files[kLearnedFileX] = line(board(), "A1", "3");
  store.files[kLearnedFileO] = line(board(), "B1", "4") + line(testing_support::with_marks_swapped(board()), "G1", "9");
  add(Side::O);
  EXPECT_EQ(added(Side::O), (std::map<std::string, double>{{"B1", 4}}));
  EXPECT_TRUE(added(Side::X).empty());
}

TEST_F(LearnedScores, AWonGameIsUsedAtTheNextMoveOfEitherSide) {
  // X wins on move 7 after D1, D2, C1, ...; in the position after D1 and D2, X's file holds
  // C1 with 3 and O's file holds the exchanged record of score 2 (the board as played).
  learn_won_game(game_files_of(platform), played("D1 D2 C1 C2 E1 F1 B1"), Side::X);
  board_ = played("D1 D2");
  for (Side s : {Side::X, Side::O}) add(s);
  EXPECT_EQ(added(Side::X), (std::map<std::string, double>{{"C1", 3}}));
  EXPECT_EQ(added(Side::O), (std::map<std::string, double>{{"C1", 2}}));
}

}  // namespace
}  // namespace zantrix
