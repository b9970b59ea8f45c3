// The computer reads its learned-data file through an index that the game state keeps from
// move to move and game to game: it must see every change another writer or a person makes
// between two moves as reading the whole file would, read only what is new, and keep no
// file open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "game/computer_choice.hpp"
#include "game/game_state.hpp"
#include "game/series.hpp"
#include "game/turns.hpp"
#include "learning/learned_file.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_record.hpp"
#include "platform/posix_file_store.hpp"
#include "support/boards.hpp"
#include "support/counting_file_store.hpp"
#include "support/fake_platform.hpp"
#include "support/temp_folder.hpp"

namespace zantrix {
namespace {

using testing_support::cell;
using testing_support::played;
using testing_support::TempFolder;

// The game's files in a temporary folder on disk, where other writers can reach them.
class FolderPlatform : public FakePlatform {
 public:
  FileStore& files() override { return counting; }

  TempFolder folder;
  PosixFileStore store{folder.path().string()};
  CountingFileStore counting{store};
};

std::string record(const Board& board, const char* label, int score) {
  std::string out;
  append_learned_record_line(out, board.text().view(), cell(label), score, 1);
  return out;
}

// Lines of other positions, enough that the tail compared at every move begins inside them.
std::string other_games(int lines) {
  std::string out;
  const Board elsewhere = played("A1 A2 A3");
  for (int i = 0; i < lines; ++i) out += record(elsewhere, "B1", i % 61 + 1);
  return out;
}

// X to move after D1 and D2.
const Board kPosition = played("D1 D2");

// A new game that X wins by C1, through the position: a won game taught to both files.
void x_wins_a_new_game(Game& game, Platform& platform) {
  reset_for_new_game(game);
  Side mover = Side::X;
  for (const char* move : {"D1", "D2", "A1", "A2", "B1", "B2", "C1"}) {
    play_move(game, platform, cell(move), mover);
    mover = other(mover);
  }
}

class LearnedIndexInGame : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return platform.folder.path() / kLearnedFileX; }
  void write(const std::string& bytes) const { platform.folder.write(kLearnedFileX, bytes); }
  void append_raw(const std::string& bytes) const { std::ofstream(path(), std::ios::app | std::ios::binary) << bytes; }

  // The scores of X's turn through the game's kept index, and through a fresh one, which
  // reads the whole file as it is now.
  CellScores kept_scores() {
    AvoidFlags avoid{};
    return scoring_sequence(kPosition, avoid, learned_file_handle(game, platform, Side::X));
  }
  CellScores whole_reading_scores() {
    AvoidFlags avoid{};
    LearnedIndex fresh;
    return scoring_sequence(kPosition, avoid, {Side::X, fresh, GameFiles(platform.files(), platform)});
  }

  // A person's edit comes later than the stamps' tick after the game's last reading.
  void stamp_later() const {
    std::filesystem::last_write_time(path(), std::filesystem::last_write_time(path()) + std::chrono::seconds(1));
  }
  void stamp_long_ago() const {
    std::filesystem::last_write_time(path(), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    // Setting the time moved the change time to now: only once that too lies more than a
    // tick back can no later write share the file's stamps.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // X's move from the position of a new game.
  Cell computer_move_from_the_position() {
    reset_for_new_game(game);
    play_move(game, platform, cell("D1"), Side::X);
    play_move(game, platform, cell("D2"), Side::O);
    platform.counting.bytes_read = 0;
    platform.counting.opens = 0;
    computer_turn(game, platform, Side::X);
    EXPECT_FALSE(learned_file_open());
    return *game.board.last_move();
  }

  bool learned_file_open() const {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (std::filesystem::read_symlink(entry.path(), error) == path()) return true;
    }
    return false;
  }

  FolderPlatform platform;
  Game game;
};

TEST_F(LearnedIndexInGame, SeesEveryChangeBetweenTwoMovesAsAWholeReadingDoes) {
  const std::string start = record(kPosition, "G1", 50) + other_games(3000);
  PosixFileStore other_writer(platform.folder.path().string());
  const std::string half = record(kPosition, "F1", 40);
  const struct {
    const char* what;
    std::function<void()> change;
    bool changes_scores;
  } steps[]{
      {"first reading", [&] { write(start); }, true},
      {"another writer appends", [&] { ASSERT_TRUE(other_writer.append(kLearnedFileX, record(kPosition, "G1", 30))); },
       true},
      {"another writer's line is cut in its score", [&] { append_raw(half.substr(0, half.size() - 5)); }, false},
      {"then before its line end", [&] { append_raw(half.substr(half.size() - 5, 3)); }, true},
      {"and completed", [&] { append_raw(half.substr(half.size() - 2)); }, false},
      {"a person edits its last line in place",
       [&] {
         std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(-static_cast<std::streamoff>(half.size() - 46), std::ios::end);
         file << 'A';  // F1 becomes A1
       },
       true},
      {"a person shortens it", [&] { std::filesystem::resize_file(path(), std::filesystem::file_size(path()) - 20); },
       true},
      {"a person replaces it by a file that differs only in its first line",
       [&] {
         std::string bytes = platform.folder.read(kLearnedFileX);
         bytes.replace(0, start.find('\n') + 1, record(kPosition, "E1", 50));
         platform.folder.write("new", bytes);
         std::filesystem::rename(platform.folder.path() / "new", path());
       },
       true},
      {"a person deletes it", [&] { std::filesystem::remove(path()); }, true},
      {"a new one appears", [&] { write(record(kPosition, "C1", 5)); }, true},
  };
  CellScores before{};
  for (const auto& step : steps) {
    step.change();
    const CellScores kept = kept_scores();
    const CellScores whole = whole_reading_scores();
    EXPECT_EQ(std::memcmp(&kept, &whole, sizeof kept), 0) << step.what;
    EXPECT_EQ(kept != before, step.changes_scores) << step.what;
    EXPECT_FALSE(learned_file_open()) << step.what;
    before = kept;
  }
  EXPECT_TRUE(platform.problems.empty());
}

// A person's edit in place far from the end of a long file, though inside the tail compared
// at every move, is seen at the next move. The distance is a number of its own, not taken
// from the index, so that comparing a shorter tail fails here.
TEST_F(LearnedIndexInGame, SeesAnEditInPlaceSixtyKilobytesBeforeTheEnd) {
  const std::string marked = record(kPosition, "F1", 40);
  const std::string after = other_games(1080);
  write(other_games(3000) + marked + after);
  const std::size_t from_end = marked.size() - 46 + after.size();  // to the column of F1
  ASSERT_GT(from_end, 59000u);
  ASSERT_LT(from_end, 61000u);
  ASSERT_GT(std::filesystem::file_size(path()), 2 * from_end);
  const CellScores before = kept_scores();
  {
    std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(-static_cast<std::streamoff>(from_end), std::ios::end);
    file << 'A';  // F1 becomes A1
  }
  const CellScores kept = kept_scores();
  const CellScores whole = whole_reading_scores();
  EXPECT_NE(kept, before);
  EXPECT_EQ(std::memcmp(&kept, &whole, sizeof kept), 0);
}

// The computer's turn uses the side's index of the game state: after the first reading a
// move, and a move of the next game, read only the tail they compare and the bytes
// appended since; a restart reads the whole file again.
TEST_F(LearnedIndexInGame, KeepsTheIndexAcrossMovesAndGamesUntilARestart) {
  const std::string bytes = other_games(20000);
  ASSERT_GT(bytes.size(), 10 * LearnedIndex::kTailBytes);
  write(bytes + record(kPosition, "G1", 500));
  game.series.game_type = GameType::computer_vs_computer;
  const auto computer_move_from_the_position = [&] {
    EXPECT_EQ(this->computer_move_from_the_position(), cell("G1"));  // the learned record decides
    return platform.counting.bytes_read;
  };
  EXPECT_GE(computer_move_from_the_position(), bytes.size());
  for (int move = 0; move < 3; ++move) EXPECT_LE(computer_move_from_the_position(), LearnedIndex::kTailBytes);
  // As when a game was won between two moves: the new lines, and the tail compared before them.
  const std::string won = other_games(30);
  for (int move = 0; move < 3; ++move) {
    ASSERT_TRUE(platform.store.append(kLearnedFileX, won));
    EXPECT_LE(computer_move_from_the_position(), LearnedIndex::kTailBytes + won.size());
  }
  reset_for_restart(game);
  game.series.game_type = GameType::computer_vs_computer;
  EXPECT_GE(computer_move_from_the_position(), bytes.size());
}

// A person's edit in place that keeps the file's length is seen at the next move however
// far before the end it lies; a file that did not change since long before the last
// reading is not even opened.
TEST_F(LearnedIndexInGame, AnEditInPlaceFarBeforeTheEndIsSeenAtTheNextMove) {
  const std::string first = record(kPosition, "G1", 500);
  const std::string edited = record(kPosition, "A1", 500);
  ASSERT_EQ(first.size(), edited.size());
  const std::string rest = other_games(20000);
  ASSERT_GT(rest.size(), 2 * LearnedIndex::kTailBytes);
  write(first + rest);
  stamp_long_ago();
  game.series.game_type = GameType::computer_vs_computer;
  EXPECT_EQ(computer_move_from_the_position(), cell("G1"));
  EXPECT_EQ(computer_move_from_the_position(), cell("G1"));
  EXPECT_EQ(platform.counting.opens, 0);
  EXPECT_EQ(platform.counting.bytes_read, 0u);

  {
    std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
    file << edited;
  }
  stamp_later();
  EXPECT_EQ(computer_move_from_the_position(), cell("A1"));
  EXPECT_GE(platform.counting.bytes_read, rest.size());  // read again from its start
}

// Whole lines of other positions, `size` bytes in all: lines of 55 and 56 bytes.
std::string other_games_of_size(std::size_t size) {
  const std::size_t lines = size / 55;
  const std::size_t long_lines = size - 55 * lines;
  std::string out;
  const Board elsewhere = played("A1 A2 A3");
  for (std::size_t i = 0; i < lines; ++i) out += record(elsewhere, "B1", i < long_lines ? 15 : 5);
  return out;
}

// The lines of `bytes` in the form the game writes, each a record of count 1.
std::int64_t well_formed_lines(const std::string& bytes) {
  static const std::regex kWritten("\"[XO#]{42}\",\"[A-G][1-6]\",[1-9][0-9]?,1\r");
  std::int64_t lines = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
    lines += std::regex_match(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                              bytes.begin() + static_cast<std::ptrdiff_t>(end), kWritten);
  return lines;
}

// A won game appended to a learned file that ends in any way a killed write, a cut copy,
// an editor or an old tool leaves: the won game's records are read as written, so the
// summary counts every well-formed line of the file, as a whole reading does; the bytes of
// every record read before stay as they were; and each mend, or the point after which
// nothing is ever read, is told once. The endings lie at a page edge, where a killed write
// stops, and off it.
TEST_F(LearnedIndexInGame, AWonGameIsReadAsWrittenWhateverTheFileEndsWith) {
  const std::string line = record(kPosition, "F1", 40);  // the score at 50 and 51, the count at 53
  ASSERT_EQ(line.size(), 56u);
  const struct {
    const char* what;
    std::string ending;       // after whole lines
    std::size_t read_before;  // of the ending's bytes, those of records read before the won game
    int records_kept;         // well-formed lines the ending makes, once the won game follows
    bool told;
  } endings[]{
      {"whole lines", "", 0, 0, false},
      {"a whole record without its line end", line.substr(0, 54), 54, 1, true},
      {"a record cut in the board", line.substr(0, 20), 0, 0, true},
      {"a record cut in the cell", line.substr(0, 48), 0, 0, true},
      {"a record cut in the score", line.substr(0, 51), 0, 0, true},
      {"a record cut before its count", line.substr(0, 53), 0, 0, true},
      {"an empty last line", "\r\n", 0, 0, true},
      {"two empty last lines", "\r\n\r\n", 0, 0, true},
      {"a lone CR", "\r", 0, 0, true},
      {"a lone LF", "\n", 0, 0, true},
      {"a byte 26 at the end", "\x1a", 0, 0, true},
      {"a byte 26 followed by records", "\x1a" + line + line, 1 + 2 * line.size(), 0, true},
      {"a NUL tail", std::string(2000, '\0'), 0, 0, true},
  };
  for (const auto& e : endings) {
    for (const std::size_t size : {std::size_t{4096}, std::size_t{5000}}) {
      SCOPED_TRACE(std::string(e.what) + (size == 4096 ? ", at a page edge" : ", off it"));
      reset_for_restart(game);
      platform.reset_for_restart();  // a new series, whose problems are told anew
      platform.problems.clear();
      std::filesystem::remove(platform.folder.path() / kLearnedFileO);
      const std::string whole_lines = other_games_of_size(size - e.ending.size());
      const std::string before = whole_lines + e.ending;
      ASSERT_EQ(before.size(), size);
      write(before);
      kept_scores();  // the computer reads the file as it is
      x_wins_a_new_game(game, platform);
      ASSERT_EQ(game.result, GameResult{Side::X});
      game_end(game, platform);

      const std::string now = platform.folder.read(kLearnedFileX);
      const std::size_t read_before = whole_lines.size() + e.read_before;
      EXPECT_EQ(now.substr(0, read_before), before.substr(0, read_before)) << "the records read before";
      const GameFiles files(platform.files(), platform);
      LearnedIndex fresh;
      const std::int64_t whole = learned_total({Side::X, fresh, files});
      EXPECT_EQ(learned_total(learned_file_handle(game, platform, Side::X)), whole);
      const std::size_t end_mark = now.find('\x1a');
      EXPECT_EQ(whole, well_formed_lines(now.substr(0, end_mark)));
      if (end_mark == std::string::npos) {
        EXPECT_EQ(well_formed_lines(now), well_formed_lines(whole_lines) + e.records_kept + 9);
      } else {
        EXPECT_EQ(now.substr(0, before.size()), before) << "nothing cut";
      }
      const CellScores kept = kept_scores();
      const CellScores whole_scores = whole_reading_scores();
      EXPECT_EQ(std::memcmp(&kept, &whole_scores, sizeof kept), 0);
      ASSERT_EQ(platform.problems.size(), e.told ? 1u : 0u);
      if (e.told) {
        EXPECT_NE(platform.problems[0].find(std::string(kLearnedFileX) + " "), std::string::npos)
            << platform.problems[0];
      }
    }
  }
}

// A pipe under the learned file's name is known from the status each move asks, before any
// open: neither the computer's moves nor a won game open it for reading (the append's own
// open of it fails at once, as it is no file), and it reads as a file without records.
TEST_F(LearnedIndexInGame, APipeUnderTheNameIsNeverOpenedForReading) {
  ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
  game.series.game_type = GameType::computer_vs_computer;
  int opens = 0;
  for (int move = 0; move < 5; ++move) {
    computer_move_from_the_position();
    opens += platform.counting.opens;
  }
  EXPECT_EQ(opens, 0);
  x_wins_a_new_game(game, platform);
  platform.counting.opens = 0;
  game_end(game, platform);
  EXPECT_EQ(platform.counting.opens, 0);
  EXPECT_EQ(learned_total(learned_file_handle(game, platform, Side::X)), 0);
  EXPECT_EQ(platform.counting.opens, 0);
  EXPECT_TRUE(std::filesystem::is_fifo(path()));
}

// The game's files in memory, stamped by a clock that only the test moves, in ticks of 20 ms.
class TestClockPlatform : public FakePlatform {
 public:
  TestClockPlatform() { file_store.stamp_clock = MemoryFileStore::StampClock{100'000'000'000, 20'000'000}; }
  FileStore& files() override { return counting; }
  CountingFileStore counting{file_store};
};

// A won game appends to both learned files; the indexes take those records as written, so
// the computer's next move reads none of them, and still plays what they teach. At once it
// reads nothing at all; a second on, when the stamps of the game's write would no longer
// hide an edit, it compares the last bytes once, but neither reads the game's records as
// another writer's growth nor compares every byte for them.
TEST(LearnedIndexAfterAWin, TheNextMoveDoesNotReadTheGamesOwnRecordsAgain) {
  const std::string earlier_games = other_games(3000);
  ASSERT_GT(earlier_games.size(), 2 * LearnedIndex::kTailBytes);
  const struct {
    const char* what;
    std::int64_t later;  // from the win to the next move
    int opens;           // of a learned file, at the next move
    std::uint64_t most_read;
  } cases[]{
      {"at once", 0, 0, 0},
      {"a second on", 1'000'000'000, 1, LearnedIndex::kTailBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestClockPlatform platform;
    for (const Side side : {Side::X, Side::O}) platform.file_store.files[learned_file_name_of(side)] = earlier_games;
    Game game;
    game.series.game_type = GameType::computer_vs_computer;
    game.series.games_left = 2;
    const auto x_moves_from_the_position = [&] {
      reset_for_new_game(game);
      play_move(game, platform, cell("D1"), Side::X);
      play_move(game, platform, cell("D2"), Side::O);
      computer_turn(game, platform, Side::X);
      return *game.board.last_move();
    };
    x_moves_from_the_position();  // the first reading
    EXPECT_GT(platform.counting.bytes_read, 0u);

    x_wins_a_new_game(game, platform);
    ASSERT_EQ(game.result, GameResult{Side::X});
    EXPECT_EQ(game_end(game, platform), Step::game_start);
    for (const Side side : {Side::X, Side::O})
      EXPECT_GT(platform.file_store.files[learned_file_name_of(side)].size(), earlier_games.size()) << "written";
    // The X index had read the very file the append found: its end needs no reading. The
    // O file, which no computer move read, is read to find its end.
    EXPECT_EQ(platform.file_store.ending_readings[kLearnedFileX], 0);
    EXPECT_EQ(platform.file_store.ending_readings[kLearnedFileO], 1);
    platform.file_store.stamp_clock->now += c.later;
    platform.counting.opens = 0;
    platform.counting.bytes_read = 0;
    x_moves_from_the_position();
    EXPECT_EQ(platform.counting.opens, c.opens);
    EXPECT_LE(platform.counting.bytes_read, c.most_read);
    LearnedIndex fresh;
    EXPECT_EQ(learned_total({Side::X, game.learned_indexes[Side::X], GameFiles(platform.files(), platform)}),
              learned_total({Side::X, fresh, GameFiles(platform.files(), platform)}));
  }
}

// Where a person or the random mover plays a side, no computer move reads that side's file;
// the won games' appends still read each file whole at most once per series. A second
// passes between games, so the tails compare as often as the pace lets them.
TEST(LearnedIndexAfterAWin, AFileNoComputerMoveReadsIsReadWholeOncePerSeries) {
  const std::string earlier_games = other_games(3000);
  ASSERT_GT(earlier_games.size(), 2 * LearnedIndex::kTailBytes);
  for (const GameType type :
       {GameType::human_o_vs_computer_x, GameType::random_o_vs_computer_x, GameType::human_vs_human}) {
    SCOPED_TRACE("game type " + std::to_string(static_cast<int>(type)));
    TestClockPlatform platform;
    for (const Side side : {Side::X, Side::O}) platform.file_store.files[learned_file_name_of(side)] = earlier_games;
    Game game;
    game.series.game_type = type;
    game.series.games_left = 5;
    for (int won = 1; won <= 5; ++won) {
      SCOPED_TRACE("won game " + std::to_string(won));
      platform.file_store.stamp_clock->now += 1'000'000'000;
      platform.counting.bytes_read = 0;
      platform.file_store.ending_readings.clear();
      if (player_of(type, Side::X) == PlayerKind::computer) {
        reset_for_new_game(game);
        play_move(game, platform, cell("D1"), Side::X);
        play_move(game, platform, cell("D2"), Side::O);
        computer_turn(game, platform, Side::X);
      }
      x_wins_a_new_game(game, platform);
      game_end(game, platform);
      for (const Side side : {Side::X, Side::O}) {
        EXPECT_EQ(platform.file_store.ending_readings[learned_file_name_of(side)], 0) << learned_file_name_of(side);
      }
      if (won > 1) {
        EXPECT_LE(platform.counting.bytes_read, 2 * LearnedIndex::kTailBytes);
      }
    }
    for (const Side side : {Side::X, Side::O}) {
      LearnedIndex fresh;
      const GameFiles files(platform.files(), platform);
      EXPECT_EQ(learned_total({side, game.learned_indexes[side], files}), learned_total({side, fresh, files}));
    }
  }
}

}  // namespace
}  // namespace zantrix
