#include "learning/learned_index.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "learning/lane_hash_collision.hpp"
#include "learning/learned_file_ending.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_file_reader.hpp"
#include "learning/learned_record.hpp"
#include "learning/record_sums.hpp"
#include "platform/posix_file_store.hpp"
#include "support/counting_file_store.hpp"
#include "support/memory_file_store.hpp"
#include "support/temp_folder.hpp"

namespace zantrix {
namespace {

using Scores = CellScores;
using testing_support::TempFolder;

const std::string kName = kLearnedFileX;
const std::string kBoard = "##################XO######################";
const std::string kOther = "XO################XO######################";

std::string line(const std::string& board, const std::string& cell, int score, int count = 1) {
  std::string out;
  append_learned_record_line(out, board, *Cell::parse(cell), score, count);
  return out;
}

Scores ones() {
  Scores s;
  s.fill(1.0);
  return s;
}

// What reading the whole file now gives.
Scores read_whole(FileStore& files, const std::string& board, Scores scores = ones()) {
  if (const auto source = files.open_read(kName)) add_matching_scores(*source, board, scores);
  return scores;
}

std::int64_t total_whole(FileStore& files) {
  std::int64_t total = 0;
  if (const auto source = files.open_read(kName)) {
    LearnedFileReader reader(*source);
    LearnedRecordView record;
    while (reader.next(record)) total = add_count_to_total(total, record.count);
  }
  return total;
}

Scores indexed(LearnedIndex& index, FileStore& files, const std::string& board, Scores scores = ones(),
               RefreshPace pace = RefreshPace::paced) {
  index.refresh(files, kName, pace);
  index.add_scores(files, board, scores);
  return scores;
}

// The index must see what a whole reading sees, for both boards and the total.
void expect_agrees(LearnedIndex& index, FileStore& files, const std::string& what,
                   RefreshPace pace = RefreshPace::paced) {
  for (const std::string& board : {kBoard, kOther})
    EXPECT_EQ(indexed(index, files, board, ones(), pace), read_whole(files, board)) << what;
  EXPECT_EQ(index.count_total(), total_whole(files)) << what;
}

// Bytes that stand for many games, so that the compared tail begins well inside.
std::string games(int lines, const std::string& board = kOther) {
  std::string out;
  for (int i = 0; i < lines; ++i) out += line(board, Cell(i % kCells).label(), i % 61 + 1);
  return out;
}

// Changes the byte `from_end` bytes before the end of the file from one count to another
// (the count field of a line), keeping the length.
void edit_count(std::string& bytes, std::size_t from_end) {
  std::size_t at = bytes.rfind(",1\r\n", bytes.size() - from_end);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 1] = '2';
}

// edit_count, then 8 bytes one step on computed so that a plain running hash of the file
// (see lane_hash_collision.hpp) keeps its value: only a check keyed anew tells.
void edit_count_undone_for_a_lane_hash(std::string& bytes, std::size_t from_end) {
  const std::string original = bytes;
  edit_count(bytes, from_end);
  const auto at =
      static_cast<std::size_t>(std::mismatch(bytes.begin(), bytes.end(), original.begin()).first - bytes.begin());
  ASSERT_LT(at, bytes.size());
  learn_test::bring_lane_back(original, bytes, at);
  ASSERT_EQ(learn_test::LaneHash::lanes_of(bytes, bytes.size()),
            learn_test::LaneHash::lanes_of(original, original.size()));
}

TEST(LearnedIndex, AMissingFileHasNoRecordsUntilItAppears) {
  MemoryFileStore files;
  LearnedIndex index;
  EXPECT_FALSE(index.refresh(files, kName));
  EXPECT_EQ(indexed(index, files, kBoard), ones());
  EXPECT_EQ(index.count_total(), 0);
  files.files[kName] = line(kBoard, "D1", 5) + line(kBoard, "D1", 2) + line(kOther, "A1", 9);
  EXPECT_TRUE(index.refresh(files, kName));
  Scores expected = ones();
  expected[*Cell::parse("D1")] += 7;
  EXPECT_EQ(indexed(index, files, kBoard), expected);
  EXPECT_EQ(index.count_total(), 3);
  files.files.erase(kName);
  EXPECT_EQ(indexed(index, files, kBoard), ones());
  EXPECT_EQ(index.count_total(), 0);
}

TEST(LearnedIndex, AnAppendCutAnywhereReadsAsTheWholeFileReads) {
  // Each piece ends in a way whose reading depends on what follows: a field or a number
  // that may go on, a CR that may become CR LF, an LF that may become LF CR, a record
  // short of fields, a quote left open.
  const struct {
    const char* name;
    std::string bytes;
  } cases[]{
      {"lines as written", line(kBoard, "D1", 5) + line(kBoard, "C1", 61) + line(kOther, "D1", 7)},
      {"other line ends",
       "\"" + kBoard + "\",\"D1\",12,1\r" + kBoard + ",D1,3,1\n\r" + kBoard + ",E1,4,1\n" + line(kBoard, "D1", 2)},
      {"three fields shift the rest",
       "\"" + kBoard + "\",\"D1\",5\r\n" + line(kBoard, "D1", 6) + line(kBoard, "C1", 1)},
      {"numbers of every form", kBoard + ",D1, 1.5E1 ,&H10\r\n" + kBoard + ",D1,-0,2.5\r\n" + kBoard + ",D1,7 8\r\n"},
      {"an open quote", line(kBoard, "D1", 3) + "\"" + kBoard + ",D1,4,1\r\n" + line(kBoard, "D1", 5)},
      {"byte 26 ends the data", line(kBoard, "D1", 3) + kBoard + ",D1,4\x1a" + line(kBoard, "D1", 5)},
      {"a number out of range ends the reading",
       line(kBoard, "D1", 3) + kBoard + ",D1,1e400,1\r\n" + line(kBoard, "D1", 5)},
      {"a count out of range, then a lone LF",
       line(kBoard, "D1", 3) + kBoard + ",D1,4,1e400\n" + line(kBoard, "D1", 5)},
  };
  for (const auto& c : cases) {
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      MemoryFileStore files;
      LearnedIndex index;
      files.files[kName] = c.bytes.substr(0, cut);
      expect_agrees(index, files, std::string(c.name) + ", first part of " + std::to_string(cut) + " bytes");
      files.files[kName] = c.bytes;
      expect_agrees(index, files, std::string(c.name) + ", after an append at " + std::to_string(cut));
      if (HasFailure()) return;
    }
  }
}

TEST(LearnedIndex, ASumStandsForItsRecordsOnlyWhereItAddsExactly) {
  // A start that is no whole number, or too large for the sum to be added exactly, takes the
  // records one by one; the result is the whole reading's either way.
  MemoryFileStore files;
  files.files[kName] = line(kBoard, "D1", 61) + line(kBoard, "D1", 3) + kBoard + ",E1,0.1,1\r\n" +
                       line(kBoard, "E1", 4) + kBoard + ",F1,-0,1\r\n";
  LearnedIndex index;
  for (const double start : {1.0, 0.1, 0.5, -0.0, 9007199254740992.0, 1e300, 4503599627370495.5}) {
    Scores scores;
    scores.fill(start);
    EXPECT_EQ(indexed(index, files, kBoard, scores), read_whole(files, kBoard, scores)) << start;
  }
}

TEST(LearnedIndex, WholeSumsAddExactlyWithinTheDoublesReach) {
  const struct {
    double start;
    std::uint64_t largest;
    bool exact;
  } cases[]{
      {1.0, 1000, true},
      {-250.0, 1u << 20, true},
      {0.0, std::uint64_t{1} << 53, true},
      {1.0, std::uint64_t{1} << 53, false},
      {9007199254740990.0, 2, true},
      {9007199254740990.0, 3, false},
      {1.5, std::uint64_t{1} << 52, false},
      {1.5, (std::uint64_t{1} << 52) - 2, true},
      {0.1, 0, true},
      {0.1, 1, false},
      {1e300, 1, false},
      {std::numeric_limits<double>::infinity(), 0, false},
      {std::numeric_limits<double>::quiet_NaN(), 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(whole_sum_adds_exactly(c.start, c.largest), c.exact) << c.start << " " << c.largest;
}

TEST(LearnedIndex, ALongFirstReadingAgreesWithAWholeReading) {
  // Long enough for the reading's large buffer, whose ends fall inside lines.
  std::mt19937 random(5);
  std::vector<std::string> boards;
  for (int i = 0; i < 300; ++i) {
    std::string board(kCells, '#');
    for (char& c : board) c = "#XO"[random() % 3];
    boards.push_back(board);
  }
  boards[7][3] = 'x';
  MemoryFileStore files;
  std::string& bytes = files.files[kName];
  while (bytes.size() < 12 * 1024 * 1024) {
    const std::string& board = boards[random() % boards.size()];
    if (random() % 5000 == 0)
      bytes += board + ",B2,2.5,1\r\n";
    else
      append_learned_record_line(bytes, board, Cell(static_cast<int>(random() % kCells)),
                                 static_cast<std::int64_t>(random() % 61 + 1), 1);
  }
  LearnedIndex index;
  index.refresh(files, kName);
  EXPECT_EQ(index.count_total(), total_whole(files));
  for (std::size_t i = 0; i < boards.size(); i += 7)
    EXPECT_EQ(indexed(index, files, boards[i]), read_whole(files, boards[i])) << i;
}

// A store that tells no status while `withheld`, as one that cannot.
class WithheldStatusStore : public MemoryFileStore {
 public:
  std::optional<FileStatus> status(const std::string& name) override {
    return withheld ? std::nullopt : MemoryFileStore::status(name);
  }
  bool withheld = false;
};

// While the store tells no status, a refresh compares only the last bytes. Once it tells
// one again no reading since compared every byte: the next check does, so an edit far back
// made meanwhile is seen.
TEST(LearnedIndex, OnceTheStatusIsToldAgainEveryByteIsComparedAgain) {
  WithheldStatusStore store;
  store.files[kName] = games(3000);
  LearnedIndex index;
  expect_agrees(index, store, "first reading");
  store.withheld = true;
  edit_count(store.files[kName], 100 * 1024);
  store.files[kName] += line(kBoard, "D1", 5);
  ASSERT_TRUE(index.refresh(store, kName));
  store.withheld = false;
  ASSERT_TRUE(index.refresh(store, kName));
  expect_agrees(index, store, "at the next refresh");
}

// A file system whose stamps move in ticks of 20 ms, its clock moved by the test alone.
class LearnedIndexOnCoarseStamps : public ::testing::Test {
 protected:
  static constexpr std::int64_t kTick = 20'000'000;
  void SetUp() override { store.stamp_clock = MemoryFileStore::StampClock{100'000'000'000, kTick}; }
  void later(std::int64_t nanoseconds) { store.stamp_clock->now += nanoseconds; }
  // An edit by a person, stamped as it is made.
  void edit(const std::function<void(std::string&)>& change) {
    change(store.files[kName]);
    store.status(kName);
  }

  MemoryFileStore store;
  CountingFileStore files{store};
  LearnedIndex index;
};

// Within a tick of the last reading an edit in place can keep every stamp: the last bytes
// are compared again once the tick is over, so an edit among them is seen then. The
// distance is a number of its own, so that comparing fewer bytes fails here.
TEST_F(LearnedIndexOnCoarseStamps, AnEditWithinATickIsSeenATickOnWhenItLiesAmongTheLastBytes) {
  store.files[kName] = games(3000);
  ASSERT_GT(store.files[kName].size(), 2 * LearnedIndex::kTailBytes);
  expect_agrees(index, files, "first reading");
  later(kTick / 4);
  const FileStatus before = *store.status(kName);
  edit([](std::string& bytes) { edit_count(bytes, 40 * 1024); });
  ASSERT_EQ(store.status(kName)->modified, before.modified) << "the edit keeps the stamps";
  later(kTick);
  expect_agrees(index, files, "a tick on");
}

// An edit far back followed by another writer's growth: the growth is read at once, with
// the last bytes before it; every byte before it is compared half a second after the last
// such comparison, and always for the totals.
TEST_F(LearnedIndexOnCoarseStamps, AFarEditWithAnotherWritersGrowthIsSeenWithinHalfASecond) {
  const std::string extra = line(kBoard, "D1", 5);
  const struct {
    const char* what;
    void (*change)(std::string&, std::size_t);
  } edits[]{
      {"a count changed", edit_count},
      {"a count changed, with bytes that undo it for a plain running hash", edit_count_undone_for_a_lane_hash},
  };
  for (const auto& e : edits) {
    for (const bool for_the_totals : {true, false}) {
      SCOPED_TRACE(std::string(e.what) + (for_the_totals ? ", for the totals" : ", half a second on"));
      index.clear();
      store.replace(kName, games(3000));
      expect_agrees(index, files, "first reading");
      later(2 * kTick);
      edit([&e](std::string& bytes) { e.change(bytes, 100 * 1024); });
      ASSERT_TRUE(store.append(kName, extra));
      files.bytes_read = 0;
      Scores expected = ones();
      expected[*Cell::parse("D1")] += 5;
      EXPECT_EQ(indexed(index, files, kBoard), expected) << "the growth, at once";
      EXPECT_LE(files.bytes_read, LearnedIndex::kTailBytes + extra.size()) << "only the last bytes";
      if (for_the_totals) {
        expect_agrees(index, files, "the totals", RefreshPace::complete);
      } else {
        later(500'000'000);  // half a second
        expect_agrees(index, files, "half a second on");
      }
    }
  }
}

// The game's own append, which followed the very bytes the index read, is taken from the
// bytes written; otherwise the file is read at the next refresh, as another writer's.
TEST_F(LearnedIndexOnCoarseStamps, TakesTheGamesOwnAppendWithoutReadingWhenItFollowsTheBytesRead) {
  const std::string won = line(kBoard, "D1", 5) + line(kBoard, "E1", 6);
  const struct {
    const char* what;
    std::string file;
    std::string other_writer;  // appended between the reading and the game's append
    bool read;
  } cases[]{
      {"only the game wrote", games(100), "", false},
      {"another writer appended first", games(100), line(kBoard, "A1", 9), true},
      {"the file ended in a cut line", games(100) + line(kBoard, "F1", 3).substr(0, 50), "", true},
  };
  for (const auto& c : cases) {
    index.clear();
    store.replace(kName, c.file);
    expect_agrees(index, files, c.what);
    if (!c.other_writer.empty()) {
      ASSERT_TRUE(store.append(kName, c.other_writer));
    }
    const AppendOutcome outcome = store.append_telling_status(kName, won, nullptr);
    ASSERT_TRUE(outcome.whole && outcome.status) << c.what;
    index.take_own_append(kName, won, *outcome.status);
    files.opens = 0;
    ASSERT_TRUE(index.refresh(files, kName)) << c.what;
    EXPECT_EQ(files.opens > 0, c.read) << c.what;
    expect_agrees(index, store, c.what);
  }
}

// The game's append that first cut away a torn line left by a killed game: the bytes the
// index read are not all there any more, so it takes the append as its own only when it
// follows the very bytes left, and otherwise reads the file; either way it agrees with a
// whole reading, which counts the new records.
TEST_F(LearnedIndexOnCoarseStamps, AgreesWithAWholeReadingAfterTheGamesAppendCutATornLine) {
  const std::string won = line(kBoard, "D1", 5) + line(kBoard, "E1", 6);
  const std::string whole = games(150);
  const std::string torn = line(kBoard, "F1", 3).substr(0, 30);
  const struct {
    const char* what;
    bool read_before_the_tear;
  } cases[]{
      {"the index read the torn line", false},
      {"the line was torn after the index read the file", true},
  };
  for (const auto& c : cases) {
    index.clear();
    store.replace(kName, whole + (c.read_before_the_tear ? "" : torn));
    expect_agrees(index, files, c.what);
    if (c.read_before_the_tear) store.files[kName] += torn;
    const std::int64_t before = total_whole(store);
    const LearnedEndingCheck check(kName, &index);
    const AppendOutcome outcome = store.append_telling_status(kName, won, &check);
    ASSERT_TRUE(outcome.whole && outcome.status) << c.what;
    EXPECT_EQ(outcome.cut, torn.size()) << c.what;
    EXPECT_EQ(store.files[kName], whole + won) << c.what;
    index.take_own_append(kName, won, *outcome.status);
    expect_agrees(index, files, c.what);
    EXPECT_EQ(index.count_total(), before + 2) << c.what;
  }
}

// The append reads the file to mend its end unless the index read it at the status the
// append finds and took a last record up to its last byte: any other end, or any change
// since, and the file is read.
TEST_F(LearnedIndexOnCoarseStamps, SparesTheAppendAReadingOnlyOfAFileItReadToARecordsEnd) {
  const std::string whole = games(20);
  const struct {
    const char* what;
    std::string file;
    std::function<void()> after_reading;
    bool known;
  } cases[]{
      {"whole lines, as read", whole, [] {}, true},
      {"an empty file", "", [] {}, true},
      {"a last record without its line end", whole + line(kBoard, "F1", 3).substr(0, 53), [] {}, false},
      {"a last record ending in a lone CR", whole + line(kBoard, "F1", 3).substr(0, 54), [] {}, false},
      {"a torn line", whole + line(kBoard, "F1", 3).substr(0, 30), [] {}, false},
      {"a byte 26 at the end", whole + "\x1a", [] {}, false},
      {"a number out of range", whole + "\"x\",\"A1\",1e999,1\r\n" + whole, [] {}, false},
      {"a line appended since", whole, [this] { store.files[kName] += line(kBoard, "F1", 3); }, false},
      // The first board's XO becomes XX.
      {"edited in place since", whole, [this] { edit([](std::string& bytes) { bytes[2] = 'X'; }); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    index.clear();
    store.replace(kName, c.file);
    index.refresh(files, kName);
    later(2 * kTick);
    c.after_reading();
    EXPECT_EQ(index.takes_every_byte_of(kName, *store.status(kName)), c.known);
    EXPECT_FALSE(index.takes_every_byte_of(kLearnedFileO, *store.status(kName))) << "another file's name";
  }
}

// A tool that saves in place and puts the old modification time back leaves only the
// change time fresh: a second such save within the tick keeps every stamp, and is seen a
// tick on as an edit among the last bytes is, not taken as settled by the old time.
TEST_F(LearnedIndexOnCoarseStamps, ASaveThatPutsTheOldModificationTimeBackIsSeenATickOn) {
  store.files[kName] = games(3000);
  const std::int64_t long_ago = store.status(kName)->modified;
  later(60'000'000'000);
  const auto save_keeping_the_old_time = [&](std::size_t from_end) {
    edit([from_end](std::string& bytes) { edit_count(bytes, from_end); });
    store.set_stamps(kName, long_ago, store.status(kName)->changed);
  };
  save_keeping_the_old_time(30 * 1024);
  expect_agrees(index, files, "the first save");
  later(kTick / 4);
  const FileStatus before = *store.status(kName);
  save_keeping_the_old_time(20 * 1024);
  ASSERT_EQ(*store.status(kName), before) << "the second save keeps the stamps";
  later(kTick);
  expect_agrees(index, files, "a tick on");
}

// On disk, as another copy of the game or a person would change the file between two moves.
class LearnedIndexOnDisk : public ::testing::Test {
 protected:
  std::string path() const { return folder.file(kName); }
  void write(const std::string& bytes) const { folder.write(kName, bytes); }
  TempFolder folder;
  PosixFileStore files{folder.path().string()};
  LearnedIndex index;
};

TEST_F(LearnedIndexOnDisk, SeesWhatAnotherWriterAppends) {
  write(games(100));
  expect_agrees(index, files, "first reading");
  PosixFileStore other(folder.path().string());
  ASSERT_TRUE(other.append(kName, line(kBoard, "D1", 5) + line(kBoard, "E1", 6)));
  expect_agrees(index, files, "after the other writer's append");
  Scores expected = ones();
  expected[*Cell::parse("D1")] += 5;
  expected[*Cell::parse("E1")] += 6;
  EXPECT_EQ(indexed(index, files, kBoard), expected);
}

TEST_F(LearnedIndexOnDisk, SeesAFileShortenedOrEditedNearItsEnd) {
  const std::string bytes = games(3000) + line(kBoard, "D1", 5) + line(kBoard, "D1", 7);
  write(bytes);
  expect_agrees(index, files, "first reading");
  std::filesystem::resize_file(path(), bytes.size() - 20);
  expect_agrees(index, files, "shortened");
  std::string edited = bytes;
  edited[edited.size() - 60] = 'X';  // in the board of the next-to-last line, same length
  write(edited);
  expect_agrees(index, files, "edited in place");
}

TEST_F(LearnedIndexOnDisk, SeesAnotherFileUnderTheNameThoughItsEndIsTheSame) {
  // Same length and the same last bytes as the file read before: only its identity differs.
  const std::string tail = games(2000);
  write(line(kBoard, "D1", 5) + tail);
  expect_agrees(index, files, "first reading");
  const std::string replacement = folder.file("new");
  { std::ofstream(replacement, std::ios::binary) << line(kBoard, "E1", 5) + tail; }
  std::filesystem::rename(replacement, path());
  expect_agrees(index, files, "after the file was replaced");
}

// Edits by a person's tools, on real stamps: each is seen at the next refresh that makes
// the checks due, half a second on or for the totals, as a whole reading sees it.
TEST_F(LearnedIndexOnDisk, SeesEveryEditOnRealStampsByTheTotalsOrHalfASecondOn) {
  const auto edit_in_place = [this](std::size_t from_end, const std::string& then_add,
                                    void (*change)(std::string&, std::size_t) = edit_count) {
    return [this, from_end, then_add, change] {
      std::string bytes = folder.read(kName);
      change(bytes, from_end);
      const int fd = ::open(path().c_str(), O_WRONLY);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
      ::close(fd);
      if (!then_add.empty()) {
        ASSERT_TRUE(PosixFileStore(folder.path().string()).append(kName, then_add));
      }
    };
  };
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[]{
      {"an edit far back, then another writer's append", edit_in_place(100 * 1024, line(kBoard, "D1", 5))},
      {"an edit far back undone for a plain running hash, then another writer's append",
       edit_in_place(100 * 1024, line(kBoard, "D1", 5), edit_count_undone_for_a_lane_hash)},
      {"an edit near the end, the same length", edit_in_place(2 * 1024, "")},
      {"an edit far back, the same length", edit_in_place(100 * 1024, "")},
      {"a save in place that empties the file and adds a line",
       [this] {
         std::string bytes = folder.read(kName);
         edit_count(bytes, 100 * 1024);
         std::ofstream(path(), std::ios::binary | std::ios::trunc) << bytes + line(kBoard, "E1", 6);
       }},
  };
  for (const bool for_the_totals : {true, false}) {
    for (const auto& c : cases) {
      const std::string what = std::string(c.what) + (for_the_totals ? ", for the totals" : ", half a second on");
      index.clear();
      write(games(3000));
      expect_agrees(index, files, what + ": first reading");
      // Beyond the tick of the reading: the edit below is one the stamps tell of.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      c.change();
      if (!for_the_totals) std::this_thread::sleep_for(std::chrono::milliseconds(500));
      expect_agrees(index, files, what, for_the_totals ? RefreshPace::complete : RefreshPace::paced);
    }
  }
}

// Saves the bytes in place, as an editor does, and gives the file the modification time
// `modified` (seconds and nanoseconds), as a tool that restores it does.
void save_in_place(const std::string& path, const std::string& bytes, timespec modified) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  const timespec times[2]{{0, UTIME_OMIT}, modified};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A save of the same length that puts the old modification time back moves the change time
// only: the next reading sees it, however far back it lies.
TEST_F(LearnedIndexOnDisk, SeesASaveThatPutsTheOldModificationTimeBack) {
  write(games(3000));
  const timespec long_ago{1'600'000'000, 0};
  save_in_place(path(), folder.read(kName), long_ago);
  expect_agrees(index, files, "first reading");
  for (const std::size_t from_end : {std::size_t{100 * 1024}, std::size_t{2 * 1024}}) {
    std::string bytes = folder.read(kName);
    edit_count(bytes, from_end);
    save_in_place(path(), bytes, long_ago);
    expect_agrees(index, files, "a save " + std::to_string(from_end) + " bytes before the end");
  }
}

// The disk's files as a file system of whole seconds shows them: the real store's status
// from the system's stat of the file, both stamps without their nanoseconds. (No call sets
// a change time, so whole-second stamps cannot be made on a file system that has finer.)
class WholeSecondStore : public PosixFileStore {
 public:
  explicit WholeSecondStore(const std::string& folder) : PosixFileStore(folder), folder_(folder) {}
  std::optional<FileStatus> status(const std::string& name) override {
    const std::optional<FileStatus> status = PosixFileStore::status(name);
    struct stat info {};
    if (!status || ::stat((folder_ + "/" + name).c_str(), &info) != 0) return std::nullopt;
    info.st_mtim.tv_nsec = 0;
    info.st_ctim.tv_nsec = 0;
    return file_status_of(info, status->taken);
  }

 private:
  std::string folder_;
};

// On whole-second stamps an edit in place within the second of the last write keeps every
// stamp: the stamps are taken as that coarse, so the totals still compare the last bytes.
// The index reads the file well within a second, some time after the second began, so
// that stamps taken as finer would call the file settled.
TEST_F(LearnedIndexOnDisk, OnWholeSecondStampsSeesAnEditWithinTheSecond) {
  WholeSecondStore whole_seconds(folder.path().string());
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_nsec > 500'000'000) {  // into the next second, away from its start
    const timespec rest{0, 1'000'000'000 - now.tv_nsec + 100'000'000};
    nanosleep(&rest, nullptr);
    ::clock_gettime(CLOCK_REALTIME, &now);
  }
  const timespec this_second{now.tv_sec, 0};
  write(games(3000));
  save_in_place(path(), folder.read(kName), this_second);
  if (now.tv_nsec < 100'000'000) {
    const timespec wait{0, 100'000'000 - now.tv_nsec};
    nanosleep(&wait, nullptr);
  }
  expect_agrees(index, whole_seconds, "first reading", RefreshPace::complete);
  std::string bytes = folder.read(kName);
  edit_count(bytes, 2 * 1024);
  save_in_place(path(), bytes, this_second);
  expect_agrees(index, whole_seconds, "an edit within the second", RefreshPace::complete);
}

// The game's own append on disk: its lock tells the statuses around the write, and the
// index takes the bytes written. Were they left to be read, as another writer's growth, the
// totals would compare every byte of the file again; taken, they leave only the last bytes
// to compare, as the write is too recent for its stamps to rule out an edit.
TEST_F(LearnedIndexOnDisk, TakesTheGamesOwnAppend) {
  write(games(3000));
  expect_agrees(index, files, "first reading");
  const std::string won = line(kBoard, "D1", 5) + line(kBoard, "E1", 6);
  const AppendOutcome outcome = files.append_telling_status(kName, won, nullptr);
  ASSERT_TRUE(outcome.whole && outcome.status);
  EXPECT_EQ(outcome.status->after.identity.size, outcome.status->before.identity.size + won.size());
  index.take_own_append(kName, won, *outcome.status);
  CountingFileStore counting(files);
  ASSERT_TRUE(index.refresh(counting, kName, RefreshPace::complete));
  EXPECT_LE(counting.bytes_read, LearnedIndex::kTailBytes) << "the game's own bytes, taken unread";
  ASSERT_GT(folder.read(kName).size(), 2 * LearnedIndex::kTailBytes);
  expect_agrees(index, files, "after the game's own append");
}

TEST_F(LearnedIndexOnDisk, KeepsNoFileOpenBetweenRefreshes) {
  write(games(10));
  index.refresh(files, kName);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    EXPECT_NE(std::filesystem::read_symlink(entry.path(), error), std::filesystem::path(path()));
  }
}

}  // namespace
}  // namespace zantrix
