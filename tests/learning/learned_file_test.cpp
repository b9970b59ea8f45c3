// The computer's index and the whole reading use a learned-data file by one rule: a file
// that is missing or cannot be used has no records, and the operator hears of a link or an
// unreadable file once per series, in the same words; a folder under the name is no
// problem to tell, as a missing file is not.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "learning/learned_file.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_record.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"
#include "support/game_files_of.hpp"
#include "support/whole_learned_reading.hpp"

namespace zantrix {
namespace {

using testing_support::cell;
using testing_support::played;

const Board kBoard = played("D1 D2");

struct Reading {
  std::vector<std::string> problems;
  std::vector<CellScores> scores;
  std::vector<std::int64_t> totals;
};

// Two series of three moves and a summary each, with the file set up by `prepare` before
// each use; `by_index` reads through one index kept throughout.
Reading read_series(const std::function<void(MemoryFileStore&, int)>& prepare, bool by_index) {
  FakePlatform platform;
  LearnedIndex index;
  Reading reading;
  int use = 0;
  for (int series = 0; series < 2; ++series) {
    for (int move = 0; move < 3; ++move) {
      prepare(platform.file_store, use++);
      CellScores& scores = reading.scores.emplace_back();
      scores.fill(1.0);
      if (by_index)
        add_learned_scores({Side::X, index, game_files_of(platform)}, kBoard, scores);
      else
        testing_support::add_learned_scores_read_whole(game_files_of(platform), kBoard, Side::X, scores);
    }
    prepare(platform.file_store, use++);
    reading.totals.push_back(by_index ? learned_total({Side::X, index, game_files_of(platform)})
                                      : testing_support::learned_total_read_whole(game_files_of(platform), Side::X));
    platform.reset_for_restart();  // the next series
  }
  reading.problems = platform.problems;
  return reading;
}

TEST(LearnFileOpen, TheIndexReadsAndReportsAFileAsTheWholeReadingDoes) {
  std::string records;
  append_learned_record_line(records, kBoard.text().view(), cell("G1"), 7, 1);
  const auto file_with = [records](std::set<std::string> MemoryFileStore::*problem, int from, int to) {
    return [=](MemoryFileStore& store, int use) {
      store.files[kLearnedFileX] = records;
      if (use >= from && use < to)
        (store.*problem).insert(kLearnedFileX);
      else
        (store.*problem).erase(kLearnedFileX);
    };
  };
  const struct {
    const char* name;
    std::function<void(MemoryFileStore&, int)> prepare;
    std::size_t told;
  } cases[]{
      {"a link throughout", file_with(&MemoryFileStore::links, 0, 8), 2},
      {"unreadable throughout", file_with(&MemoryFileStore::unreadable, 0, 8), 2},
      {"unreadable for a while", file_with(&MemoryFileStore::unreadable, 1, 5), 2},
      {"a link for one move", file_with(&MemoryFileStore::links, 2, 3), 1},
      {"a folder throughout", file_with(&MemoryFileStore::folders, 0, 8), 0},
      {"a folder for a while", file_with(&MemoryFileStore::folders, 1, 5), 0},
      {"missing for a while",
       [records](MemoryFileStore& store, int use) {
         if (use >= 2 && use < 6)
           store.files.erase(kLearnedFileX);
         else
           store.files[kLearnedFileX] = records;
       },
       0},
  };
  for (const auto& c : cases) {
    const Reading whole = read_series(c.prepare, false);
    const Reading indexed = read_series(c.prepare, true);
    EXPECT_EQ(whole.problems.size(), c.told) << c.name;
    EXPECT_EQ(indexed.problems, whole.problems) << c.name;
    EXPECT_EQ(indexed.scores, whole.scores) << c.name;
    EXPECT_EQ(indexed.totals, whole.totals) << c.name;
  }
}

// A store in which another game makes the learned file at a chosen moment: right after
// the status found nothing under the name, or at the next thing asked of the store then,
// which answers as if the file were still missing.
class FileMadeMeanwhile : public MemoryFileStore {
 public:
  enum class Moment { at_the_status, at_the_next_question };
  FileMadeMeanwhile(Moment moment, std::string records) : moment_(moment), records_(std::move(records)) {}

  std::optional<FileStatus> status(const std::string& name) override {
    std::optional<FileStatus> found = MemoryFileStore::status(name);
    if (!found && name == kLearnedFileX && !made_) {
      if (moment_ == Moment::at_the_status) make();
      after_status_ = true;
    }
    return found;
  }
  FileKind kind_of(const std::string& name) override {
    const FileKind kind = MemoryFileStore::kind_of(name);
    if (name == kLearnedFileX) make_if_due();
    return kind;
  }
  OpenedFile open_read_from(const std::string& name, std::uint64_t offset) override {
    OpenedFile opened = MemoryFileStore::open_read_from(name, offset);
    if (name == kLearnedFileX) make_if_due();
    return opened;
  }

 private:
  void make_if_due() {
    if (after_status_ && !made_) make();
  }
  void make() {
    files[kLearnedFileX] = records_;
    made_ = true;
  }
  Moment moment_;
  std::string records_;
  bool after_status_ = false;
  bool made_ = false;
};

// A file that another game makes between the index's questions (three games starting
// together in an empty folder) is read, not told unreadable.
TEST(LearnFileOpen, AFileMadeMeanwhileIsReadNotToldUnreadable) {
  std::string records;
  append_learned_record_line(records, kBoard.text().view(), cell("G1"), 7, 1);
  for (const auto moment :
       {FileMadeMeanwhile::Moment::at_the_status, FileMadeMeanwhile::Moment::at_the_next_question}) {
    SCOPED_TRACE(static_cast<int>(moment));
    FakePlatform platform;
    FileMadeMeanwhile store(moment, records);
    LearnedIndex index;
    CellScores scores;
    scores.fill(1.0);
    add_learned_scores({Side::X, index, GameFiles(store, platform)}, kBoard, scores);
    EXPECT_EQ(scores[cell("G1")], 8.0);
    EXPECT_TRUE(platform.problems.empty()) << platform.problems.front();
  }
}

}  // namespace
}  // namespace zantrix
