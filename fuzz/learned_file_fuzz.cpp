// Feeds arbitrary bytes to the learned-data file reader. What it reads must not depend on
// how the bytes arrive: all at once or a byte at a time, through a buffer large enough for
// the whole-line fast path or one too small for it, with the written lines of positions
// taken in groups or one by one; looking for one board must find what reading everything
// finds for it; every number read is finite. The game's two readers
// (the learned scores and the summary's total) must make of the bytes what the records
// read say, and the computer's index must make of them what the whole reading does, also
// when it read a first part of them before the rest was appended.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "learning/learned_file.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_file_reader.hpp"
#include "learning/record_sums.hpp"
#include "support/game_files_of.hpp"
#include "support/null_platform.hpp"
#include "support/whole_learned_reading.hpp"

namespace zantrix {
namespace {

// Hands out the data in chunks of at most `chunk` bytes.
class ChunkReader : public ByteReader {
 public:
  ChunkReader(std::string_view data, std::size_t chunk) : data_(data), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, data_.size() - position_});
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string_view data_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

// One learned-data file, read in chunks of `chunk` bytes; it may grow between two reads.
class ChunkStore : public NullFileStore {
 public:
  ChunkStore(std::string_view data, std::size_t chunk) : data_(data), chunk_(chunk) {}
  FileKind kind_of(const std::string& name) override {
    return name == kLearnedFileX ? FileKind::regular : FileKind::missing;
  }
  std::unique_ptr<ByteReader> open_read(const std::string& name) override {
    if (name != kLearnedFileX) return nullptr;
    return std::make_unique<ChunkReader>(data_, chunk_);
  }
  OpenedFile open_read_from(const std::string& name, std::uint64_t offset) override {
    if (name != kLearnedFileX) return {};
    const std::size_t start = static_cast<std::size_t>(std::min<std::uint64_t>(offset, data_.size()));
    return {std::make_unique<ChunkReader>(data_.substr(start), chunk_), {0, 1, data_.size()}};
  }
  // The same file, with bytes appended: `data` begins with the bytes it held.
  void grow_to(std::string_view data) { data_ = data; }

 private:
  std::string_view data_;
  std::size_t chunk_;
};

class ChunkPlatform : public NullPlatform {
 public:
  ChunkPlatform(std::string_view data, std::size_t chunk) : store(data, chunk) {}
  FileStore& files() override { return store; }

  ChunkStore store;
};

struct Record {
  std::string board, cell;
  std::uint64_t score_bits = 0, count_bits = 0;
  bool operator==(const Record&) const = default;
};

struct Reading {
  std::vector<Record> records;
  bool ended_early = false;
  bool operator==(const Reading&) const = default;
};

std::uint64_t bits_of(double value) {
  if (!std::isfinite(value)) std::abort();  // the reader only ever returns finite numbers
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The record of a position line as next() gives it.
Record record_of(const PositionRecord& p) {
  std::string board(kCells, '#');
  for (int k = 0; k < kCells; ++k) {
    if (p.x >> k & 1) board[static_cast<std::size_t>(k)] = 'X';
    if (p.o >> k & 1) board[static_cast<std::size_t>(k)] = p.x >> k & 1 ? '?' : 'O';
  }
  return {board, Cell(p.cell).label(), bits_of(p.score), bits_of(p.count)};
}

// With `positions`, the lines that make PositionRecords are taken three at a time, as the
// index takes them in larger groups.
Reading read(std::string_view data, std::size_t chunk, std::size_t buffer, const std::string* matching,
             bool positions = false) {
  ChunkReader source(data, chunk);
  LearnedFileReader reader(source, buffer == 0 ? data.size() + 1 : buffer);
  Reading out;
  LearnedRecordView r;
  std::array<PositionRecord, 3> group;
  for (;;) {
    if (positions)
      if (const std::size_t taken = reader.next_position_lines(group.data(), group.size())) {
        for (std::size_t i = 0; i < taken; ++i) out.records.push_back(record_of(group[i]));
        continue;
      }
    if (!(matching ? reader.next_matching(r, *matching) : reader.next(r))) break;
    out.records.push_back({std::string(r.board), std::string(r.cell), bits_of(r.score), bits_of(r.count)});
  }
  out.ended_early = reader.ended_early();
  return out;
}

struct GameReading {
  std::int64_t total = 0;
  std::array<std::uint64_t, kCells> score_bits{};
  bool operator==(const GameReading&) const = default;
};

GameReading game_reading(std::int64_t total, const CellScores& scores) {
  GameReading out{total, {}};
  std::memcpy(out.score_bits.data(), scores.value.data(), sizeof scores.value);
  return out;
}

// The game's own two readers, fed a byte at a time through the game's large buffer.
GameReading read_as_the_game(std::string_view data, const Board& board) {
  ChunkPlatform platform(data, 1);
  CellScores scores;
  scores.fill(1.0);
  testing_support::add_learned_scores_read_whole(game_files_of(platform), board, Side::X, scores);
  return game_reading(testing_support::learned_total_read_whole(game_files_of(platform), Side::X), scores);
}

// The computer's index reads the first `first_part` bytes, then the whole data, as a file
// another writer appended to between two moves; at each step it must agree with the whole
// reading of what the file then holds (`whole` for all of the data).
bool index_agrees(std::string_view data, std::size_t first_part, const Board& board, const GameReading& whole) {
  ChunkPlatform platform(data.substr(0, first_part), 7);
  LearnedIndex index;
  for (const std::string_view now : {data.substr(0, first_part), data}) {
    platform.store.grow_to(now);
    CellScores scores;
    scores.fill(1.0);
    add_learned_scores({Side::X, index, game_files_of(platform)}, board, scores);
    const GameReading indexed = game_reading(learned_total({Side::X, index, game_files_of(platform)}), scores);
    if (!(indexed == (now.size() == data.size() ? whole : read_as_the_game(now, board)))) return false;
  }
  return true;
}

// The position of a board text that obeys gravity, its stones played column by column;
// none for any other text.
std::optional<Board> board_of(std::string_view text) {
  if (text.size() != kCells) return std::nullopt;
  Board board;
  for (const Cell cell : kAllCells) {
    const char c = text[static_cast<std::size_t>(cell.index())];
    if (c == '#') continue;
    const std::optional<Side> side = side_of_mark(c);
    if (!side || !board.is_legal(cell)) return std::nullopt;
    board.play(cell, *side);
  }
  return board;
}

// What those readers should make of the reference reading: the total of every count, and
// the score of every record of the board added to its cell.
GameReading expected_of(const Reading& reading, const std::string& board) {
  std::int64_t total = 0;
  CellScores scores;
  scores.fill(1.0);
  for (const Record& record : reading.records) {
    double score, count;
    std::memcpy(&score, &record.score_bits, sizeof score);
    std::memcpy(&count, &record.count_bits, sizeof count);
    total = add_count_to_total(total, count);
    if (record.board != board) continue;
    if (const std::optional<Cell> cell = Cell::parse(record.cell)) scores[*cell] += score;
  }
  return game_reading(total, scores);
}

// The chunks the source hands out and the reader's own buffer size (0: room for all the
// data, as the game's large buffer has for most files). The first is the reference; the
// others go byte by byte, below the longest whole line, at it and just above it.
struct Feed {
  std::size_t chunk, buffer;
};
constexpr Feed kFeeds[] = {
    {SIZE_MAX, 0},
    {1, 0},
    {1, 1},
    {7, LearnedFileReader::kLongestWholeLine - 1},
    {3, LearnedFileReader::kLongestWholeLine},
    {SIZE_MAX, LearnedFileReader::kLongestWholeLine + 7},
};

}  // namespace
}  // namespace zantrix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantrix;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const Reading reference = read(bytes, kFeeds[0].chunk, kFeeds[0].buffer, nullptr);
  for (const Feed& feed : std::span(kFeeds).subspan(1))
    if (!(read(bytes, feed.chunk, feed.buffer, nullptr) == reference)) std::abort();
  for (const Feed& feed : kFeeds)
    if (!(read(bytes, feed.chunk, feed.buffer, nullptr, true) == reference)) std::abort();

  // The board looked for: the first record's when it is whole (a text of kKeptText bytes or
  // more may have been cut), else an early position of the game.
  std::string board = "##################XO######################";
  if (!reference.records.empty() && reference.records.front().board.size() < LearnedFileReader::kKeptText)
    board = reference.records.front().board;
  Reading expected{{}, reference.ended_early};
  for (const Record& record : reference.records)
    if (record.board == board) expected.records.push_back(record);
  for (const Feed& feed : kFeeds)
    if (!(read(bytes, feed.chunk, feed.buffer, &board) == expected)) std::abort();

  // The game looks up the texts of its positions only; a text that is no position gives way
  // to one that is.
  const Board game_board = board_of(board).value_or(*board_of("##################XO######################"));
  const GameReading whole = read_as_the_game(bytes, game_board);
  if (!(whole == expected_of(reference, game_board.text().str()))) std::abort();
  for (const std::size_t first_part : {bytes.size() / 2, bytes.size() - std::min<std::size_t>(bytes.size(), 1)})
    if (!index_agrees(bytes, first_part, game_board, whole)) std::abort();
  return 0;
}
