// The index against a whole reading of the file, bit for bit, on random files that grow by
// appends cut anywhere and are sometimes shortened, replaced or edited in place.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "learning/learned_file_names.hpp"
#include "learning/learned_index.hpp"
#include "learning/learned_record.hpp"
#include "learning/record_sums.hpp"
#include "support/fake_platform.hpp"
#include "support/game_files_of.hpp"
#include "support/whole_learned_reading.hpp"

namespace zantrix {
namespace {

using Scores = CellScores;

// Fills each column from row 1 upward without gaps, to a height from empty to full. The colours
// are random, so the two sides need not have equal numbers of discs.
std::string random_board(std::mt19937& random) {
  std::string board(kCells, '#');
  for (int column = 0; column < kColumns; ++column) {
    const auto height = static_cast<int>(random() % (kRows + 1));
    for (int row = 1; row <= height; ++row)
      board[static_cast<std::size_t>(Cell::at(column, row).index())] = "XO"[random() % 2];
  }
  return board;
}

// The writer's own lines for a few boards, so that lookups find records, mixed with lines
// that only a hand edit or a torn write would leave.
class FileMaker {
 public:
  // The thirteenth board copies the first but has a small 'x' at index 5, so the texts looked up
  // include one that is not made of X, O and # alone.
  explicit FileMaker(std::mt19937& random) : random_(random) {
    for (int i = 0; i < 12; ++i) boards.push_back(random_board(random_));
    std::string odd = boards[0];
    odd[5] = 'x';
    boards.push_back(odd);
  }

  // Adds whole lines until the size is reached, so the result can be longer than asked; zero gives
  // an empty string.
  std::string bytes(std::size_t wanted) {
    std::string out;
    while (out.size() < wanted) add_line(out);
    return out;
  }

  std::vector<std::string> boards;

 private:
  // Gives 0 to n - 1; n must be above zero.
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::string cell() { return pick(30) == 0 ? std::string("H1") : Cell(pick(kCells)).label(); }

  std::string score() {
    // Values at the edges of exact arithmetic, and texts that are no plain number. For example,
    // 9007199254740993 is 2^53 + 1, which a double rounds to 2^53, and 4294967295 is the largest
    // unsigned 32-bit value. 1e309 is beyond a double and stops a reading, so records appended
    // after it stay unread while it remains in the file.
    static const char* const odd[]{"7.5",
                                   "-3",
                                   "0",
                                   "-0",
                                   "abc",
                                   "",
                                   "1e300",
                                   "-1e300",
                                   "9007199254740993",
                                   "9007199254740992",
                                   "-9007199254740992",
                                   "4294967295",
                                   "4294967296",
                                   "0.1",
                                   "&HFFFFFFFFFFFFFFFF",
                                   "1e309",
                                   "&H7FFFFFFFFFFFFFFF",
                                   "1.5D2",
                                   " 12"};
    if (pick(6) == 0) return odd[pick(static_cast<int>(std::size(odd)))];
    return std::to_string(1 + pick(61));
  }

  void add_line(std::string& out) {
    const std::string& board = boards[static_cast<std::size_t>(pick(static_cast<int>(boards.size())))];
    switch (pick(40)) {
      case 0:
        // The next line's board is taken as this record's count and its cell as the following
        // record's board, so every later record is shifted by one field until other odd lines
        // shift it further.
        out += "\"" + board + "\",\"" + cell() + "\"," + score() + "\r\n";
        return;  // three fields
      case 1:
        out += board + "," + cell() + "," + score() + ",1\n";
        return;
      case 2:
        out += "\"" + board + "\",\"" + cell() + "\"," + score() + ",1\r";
        return;
      case 3:
        out += "\"" + board + "\",\"" + cell() + "\"," + score() + ",1\n\r";
        return;
      case 4:
        out += "\"" + board + "\",\"" + cell() + "\"," + score() + ",0.5\r\n";
        return;
      case 5:
        // The literal has 23 characters and pick(24) also reaches its terminator, so a NUL byte
        // can be added too. A lone comma or line end adds a field boundary; a byte 26 ends the
        // data.
        out += std::string(1, "\",\r\n \t0123456789.eE-&H\x1a"[pick(24)]);
        return;
      default:
        break;
    }
    if (pick(3) == 0) {
      out += "\"" + board + "\",\"" + cell() + "\"," + score() + ",1\r\n";
    } else {
      append_learned_record_line(out, board, Cell(pick(kCells)), 1 + pick(61), 1);
    }
  }

  std::mt19937& random_;
};

struct Starts {
  const char* name;
  Scores scores;
};

// Floating-point addition depends on order, so an index that adds up records beforehand can differ
// from adding them one by one. Starting from 2^53, adding 1 twice leaves 2^53, while adding 2
// gives 2^53 + 2. These starts bring out such differences.
std::vector<Starts> start_arrays() {
  Scores ones, mixed, fractional, huge, zeros, unusual;
  ones.fill(1.0);
  for (const Cell c : kAllCells) {
    const int k = c.index();
    mixed[c] = static_cast<double>(k * 37 % 400 - 150);
    fractional[c] = k % 2 ? 0.1 * static_cast<double>(k) : 1.5 + static_cast<double>(k);
    huge[c] = k % 3 == 0 ? 1e300 : k % 3 == 1 ? 9007199254740992.0 : -4503599627370497.0;
    // Adding 0.0 to -0.0 gives 0.0, so even adding nothing to a cell without records would change
    // its bits.
    zeros[c] = k % 2 ? -0.0 : 0.0;
    // Starting from 2^-60, adding 1 gives exactly 1, as the start is lost in rounding.
    unusual[c] = k % 3 == 0   ? std::numeric_limits<double>::infinity()
                 : k % 3 == 1 ? std::numeric_limits<double>::denorm_min()
                              : 0x1p-60;
  }
  return {{"ones", ones}, {"whole numbers", mixed}, {"fractions", fractional},
          {"huge", huge}, {"signed zeros", zeros},  {"infinite and tiny", unusual}};
}

class Differential {
 public:
  explicit Differential(std::mt19937& random) : random_(random), maker_(random) {}

  // One file's life: each step changes it, then the index must agree with a whole reading.
  void run(int steps) {
    const std::vector<Starts> starts = start_arrays();
    // Appends take this text piece by piece from `taken` on, so a line cut by one append is
    // normally completed by the next.
    std::string stream = maker_.bytes(200000);
    std::size_t taken = 0;
    for (int step = 0; step < steps; ++step) {
      // Creates an empty file if an earlier step erased it. The reference must not be used after
      // the file is erased or replaced below.
      std::string& file = files().files[kLearnedFileX];
      const unsigned change = random_() % 100;
      if (change < 3) {
        file.resize(random_() % (file.size() + 1));  // shortened in place
      } else if (change < 5) {
        std::string copy = file.substr(0, random_() % (file.size() + 1));
        copy += maker_.bytes(random_() % 3000);
        files().replace(kLearnedFileX, copy);  // another file under the name
      } else if (change < 8 && !file.empty()) {
        // A byte changed in place within the tail compared at every refresh.
        const std::size_t window = std::min(file.size(), LearnedIndex::kTailBytes);
        file[file.size() - 1 - random_() % window] = "\",\r\n1#X"[random_() % 7];
      } else if (change < 9) {
        // An empty file has no byte to edit, so draws 5 to 7 end up here as well.
        files().files.erase(kLearnedFileX);
      } else {
        // An append cut at any byte: in a field, in a CR LF, in a number.
        const std::size_t size = change < 12 ? random_() % 70000 : random_() % 120;
        // An append is below 70000 bytes, so a new stream of at least 200000 always has enough.
        // The unused rest is dropped, and a line cut by the last append is then followed by the
        // start of another.
        if (taken + size > stream.size()) {
          stream = maker_.bytes(200000);
          taken = 0;
        }
        file.append(stream, taken, size);
        taken += size;
      }
      if (random_() % 4 == 0) continue;  // several changes before the next refresh
      check(starts, step);
      // A failed ASSERT only returns from check(), so the run has to be stopped here.
      if (::testing::Test::HasFailure()) return;
    }
  }

 private:
  MemoryFileStore& files() { return platform_.file_store; }

  void check(const std::vector<Starts>& starts, int step) {
    // Must come before the comparisons: count_total() is given no store and could not see the
    // changes made since the last refresh.
    index_.refresh(files(), kLearnedFileX);
    ASSERT_EQ(index_.count_total(), testing_support::learned_total_read_whole(game_files_of(platform_), Side::X))
        << "step " << step;
    for (int round = 0; round < 2; ++round) {
      const std::string& board = maker_.boards[random_() % maker_.boards.size()];
      for (const Starts& start : starts) {
        Scores whole = start.scores;
        // If the file cannot be opened, the scores keep their starting values, and the index must
        // leave them untouched too.
        if (const std::unique_ptr<ByteReader> source = files().open_read(kLearnedFileX))
          add_matching_scores(*source, board, whole);
        Scores indexed = start.scores;
        index_.add_scores(files(), board, indexed);
        // Compares bytes because == takes 0.0 and -0.0 as equal and a NaN as unequal to itself.
        ASSERT_EQ(std::memcmp(&indexed, &whole, sizeof indexed), 0)
            << "step " << step << ", starting from " << start.name;
      }
    }
  }

  // Declared before maker_, whose constructor already draws from it. Sharing one generator makes
  // the seed decide the boards, the lines and the changes alike.
  std::mt19937& random_;
  FileMaker maker_;
  FakePlatform platform_;
  LearnedIndex index_;
};

TEST(LearnedIndexDifferential, AgreesWithAWholeReadingAfterEveryChange) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    std::mt19937 random(seed);
    // Each seed starts with a new store and an empty index; naming the seed on failure lets the
    // same run be repeated.
    Differential(random).run(400);
    if (HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      return;
    }
  }
}

}  // namespace
}  // namespace zantrix
