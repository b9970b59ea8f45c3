/*
 * Feeds byte strings from a memory store through the learned-file reader and compares the records,
 * and whether the reading ended early, with what is expected. The same data goes through next(),
 * next_matching() and next_position_lines(), and through buffers from one byte up, because neither
 * the path nor a refill in the middle of a line may change the result. Fixed cases pin the reading
 * rule itself. Generated and damaged files have no expected records written out, so there one
 * reading with the default buffer is the yardstick for the others.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "learning/learned_file_reader.hpp"
#include "support/memory_file_store.hpp"

namespace zantrix {
namespace {

// Keeps its own strings, because one view is reused for each record and its texts have to be
// copied before the next call. Scores and counts are compared exactly, without a tolerance.
struct Read {
  std::string board, cell;
  double score = 0, count = 0;
  bool operator==(const Read&) const = default;
};

struct Reading {
  std::vector<Read> records;
  bool ended_early = false;
  bool operator==(const Reading&) const = default;
};

// Lets a failed comparison print the records; the brackets and bars show where a text ends, which
// matters for boards holding commas or line ends.
std::ostream& operator<<(std::ostream& os, const Reading& r) {
  for (const Read& x : r.records) os << "[" << x.board << "|" << x.cell << "|" << x.score << "|" << x.count << "]";
  return os << (r.ended_early ? " ended early" : "");
}

Reading read_all(const std::string& data, std::size_t buffer = LearnedFileReader::kDefaultBufferSize,
                 const std::string* matching = nullptr) {
  MemoryFileStore store;
  store.files["f"] = data;
  const auto source = store.open_read("f");
  LearnedFileReader reader(*source, buffer);
  Reading out;
  LearnedRecordView r;
  // The same view serves every call, so each record is copied before the next one is asked for.
  // Without a text to match, next() takes every record.
  while (matching ? reader.next_matching(r, *matching) : reader.next(r))
    out.records.push_back({std::string(r.board), std::string(r.cell), r.score, r.count});
  // Asked only once the reader has returned false, since before that the reading has not come to
  // its end.
  out.ended_early = reader.ended_early();
  return out;
}

// As read_all, but the lines that make PositionRecords are taken in groups of `group`, as
// the index takes them, and turned back into texts; next() reads the others.
Reading read_by_positions(const std::string& data, std::size_t buffer, std::size_t group = 5) {
  MemoryFileStore store;
  store.files["f"] = data;
  const auto source = store.open_read("f");
  LearnedFileReader reader(*source, buffer);
  Reading out;
  std::vector<PositionRecord> positions(group);
  LearnedRecordView r;
  for (;;) {
    // A result of zero does not mean the end of the data: the next line may have another form or
    // not fit the buffer. next() then takes one record, and the loop comes back here for the lines
    // after it.
    if (const std::size_t taken = reader.next_position_lines(positions.data(), positions.size())) {
      for (std::size_t i = 0; i < taken; ++i) {
        const PositionRecord& p = positions[i];
        // Bit k of x or o stands for character k of the text. A cell set in both becomes '?',
        // which no board in these tests contains, so such an overlap shows up as a mismatch.
        std::string board(kCells, '#');
        for (int k = 0; k < kCells; ++k) {
          if (p.x >> k & 1) board[static_cast<std::size_t>(k)] = 'X';
          if (p.o >> k & 1) board[static_cast<std::size_t>(k)] = p.x >> k & 1 ? '?' : 'O';
        }
        out.records.push_back(
            {board, Cell(p.cell).label(), static_cast<double>(p.score), static_cast<double>(p.count)});
      }
      continue;
    }
    // Only next() decides that the reading is over, after the position path has taken nothing.
    if (!reader.next(r)) break;
    out.records.push_back({std::string(r.board), std::string(r.cell), r.score, r.count});
  }
  out.ended_early = reader.ended_early();
  return out;
}

const std::string kBoard = "##################XO######################";
// With its one-digit score and CR LF this line is 55 bytes: 44 for the quoted board, 1 comma, 4
// for the quoted cell, 1 comma, the score, 1 comma, the count and 2 for the line end.
const std::string kLine = "\"" + kBoard + "\",\"C1\",3,1\r\n";
// A line of the written form but for a quote in place of the board's 21st character.
const std::string kQuotedInside = [] {
  // Index 0 is the opening quote, so index 21 is board offset 20. The early quote closes the field
  // after 20 characters, and the rest up to the comma is dropped.
  std::string line = kLine;
  line[21] = '"';
  return line;
}();

// A record is four fields, whatever the line ends. In the case of three fields, "B2" from the
// second line becomes the first record's count and reads as 0; C2, 4 and 1 are then left as three
// fields of a record with no count, so the reading ends early. Byte 26 is different: it ends the
// data as a normal end would.
TEST(LearnedFileReader, ReadRuleFixtures) {
  const Read sample{kBoard, "C1", 3, 1};
  const struct {
    const char* name;
    std::string data;
    Reading expected;
  } cases[]{
      {"empty file", "", {{}, false}},
      {"line as written", kLine, {{sample}, false}},
      {"LF only", "\"" + kBoard + "\",\"C1\",3,1\n", {{sample}, false}},
      {"CR only", "\"" + kBoard + "\",\"C1\",3,1\r", {{sample}, false}},
      {"LF CR is one line end", "\"" + kBoard + "\",\"C1\",3,1\n\r" + kLine, {{sample, sample}, false}},
      {"last line without its line end", kLine + "\"" + kBoard + "\",\"C1\",3,1", {{sample, sample}, false}},
      {"line cut after the score", kLine + "\"" + kBoard + "\",\"C1\",3", {{sample}, true}},
      {"line cut after a comma", kLine + "\"" + kBoard + "\",\"C1\",3,", {{sample}, true}},
      {"quoted comma and line end", "\"A,B\r\nC\",\"C1\",3,1\r\n", {{{"A,B\r\nC", "C1", 3, 1}}, false}},
      {"blanks around unquoted texts", "  AB \t,\t C1 ,3,1\r\n", {{{"AB", "C1", 3, 1}}, false}},
      {"bytes after a closing quote", "\"AB\"xy,\"C1\"z,3,1\r\n", {{{"AB", "C1", 3, 1}}, false}},
      {"unclosed quote runs to the end", kLine + "\"AB,C1,3,1\r\n", {{sample}, true}},
      {"byte 26 ends the data", kLine + "\x1a" + kLine, {{sample}, false}},
      {"byte 26 first", "\x1a" + kLine, {{}, false}},
      {"empty line at the end", kLine + "\r\n", {{sample}, true}},
      {"blanks at the end", kLine + "   ", {{sample}, true}},
      {"three fields shift the next line", "\"B1\",\"C1\",3\r\n\"B2\",\"C2\",4,1\r\n", {{{"B1", "C1", 3, 0}}, true}},
      {"blank splits a number field", "B,C1,1 2\r\n", {{{"B", "C1", 1, 2}}, false}},
      {"score forms",
       "B,C1,7.5,1\r\nB,C1, 7,1\r\nB,C1,-3,1\r\nB,C1,abc,1\r\nB,C1,\"7\",1\r\nB,C1,,1\r\n",
       {{{"B", "C1", 7.5, 1},
         {"B", "C1", 7, 1},
         {"B", "C1", -3, 1},
         {"B", "C1", 0, 1},
         {"B", "C1", 0, 1},
         {"B", "C1", 0, 1}},
        false}},
      {"number too large ends the reading", kLine + "B,C1,1e309,1\r\n" + kLine, {{sample}, true}},
      {"too many hex digits ends the reading", kLine + "B,C1,1,&H11111111111111111\r\n" + kLine, {{sample}, true}},
      {"too small reads as 0", "B,C1,1e-999,1\r\n", {{{"B", "C1", 0, 1}}, false}},
      {"quote inside a written-form board", kQuotedInside, {{{kBoard.substr(0, 20), "C1", 3, 1}}, false}},
      {"long text kept in part",
       std::string(100, 'Z') + ",C1,3,1\r\n",
       {{{std::string(LearnedFileReader::kKeptText, 'Z'), "C1", 3, 1}}, false}},
  };
  // The one-byte buffer makes every field, quote and CR LF pair straddle a refill. The reading by
  // positions must also hand over to next() for each form it does not take.
  for (const auto& c : cases) {
    EXPECT_EQ(read_all(c.data), c.expected) << c.name;
    EXPECT_EQ(read_all(c.data, 1), c.expected) << c.name << " (one-byte buffer)";
    EXPECT_EQ(read_by_positions(c.data, LearnedFileReader::kDefaultBufferSize), c.expected)
        << c.name << " (by positions)";
  }
}

TEST(LearnedFileReader, MatchingSkipsOtherBoardsAndOverLongTexts) {
  // As long as kBoard, so its length alone cannot rule it out.
  const std::string other = "\"" + std::string(42, '#') + "\",\"D1\",5,1\r\n";
  // The second match has blanks around its quotes and an unquoted cell. The board with one '#'
  // more starts with all of kBoard and still must not match.
  const std::string data = other + kLine + "  \"" + kBoard + "\" ,C2,4,1\n" + kBoard + "#,C3,1,1\r\n" + other + kLine;
  const Reading expected{{{kBoard, "C1", 3, 1}, {kBoard, "C2", 4, 1}, {kBoard, "C1", 3, 1}}, false};
  for (std::size_t buffer : {std::size_t{1}, std::size_t{60}, LearnedFileReader::kDefaultBufferSize})
    EXPECT_EQ(read_all(data, buffer, &kBoard), expected) << buffer;
  // A text with a quote in it is a valid thing to ask for; it just finds nothing in this line.
  const std::string quoted_board = "AB\"C";
  EXPECT_EQ(read_all(kLine, LearnedFileReader::kDefaultBufferSize, &quoted_board).records.size(), 0u);
}

// Lines in the written form and in every other form the rule allows, so that a buffer
// boundary falls inside each kind somewhere.
std::string mixed_file(std::mt19937& random, int lines) {
  // The last tail has a blank after the count and goes only to the unquoted lines; the quoted
  // forms draw from the first five.
  const std::vector<std::string> tails{",1\r\n", ",1\n", ",1\r", ",2\r\n", ",15\r\n", ",1 \r\n"};
  std::string out;
  for (int i = 0; i < lines; ++i) {
    std::string board(42, '#');
    for (char& c : board) c = "XO#"[random() % 3];
    // Eight letters and eight digits give 64 labels for 42 cells, so some name no cell and such
    // lines cannot become positions.
    const std::string cell =
        std::string(1, static_cast<char>('A' + random() % 8)) + static_cast<char>('0' + random() % 8);
    // From -5 to 124, so lines differ in length and drift against the buffer's boundaries.
    const int score = static_cast<int>(random() % 130) - 5;
    // Four draws in six give the quoted form without blanks; the other two give unquoted lines, or
    // blanks around the commas with a fractional score.
    switch (random() % 6) {
      case 0:
        out += board + "," + cell + "," + std::to_string(score) + tails[random() % tails.size()];
        break;
      case 1:
        out += "\"" + board + "\" , \"" + cell + "\", " + std::to_string(score) + ".5" + tails[random() % 5];
        break;
      default:
        out += "\"" + board + "\",\"" + cell + "\"," + std::to_string(score) + tails[random() % 5];
        break;
    }
  }
  return out;
}

TEST(LearnedFileReader, SameRecordsWhateverTheBufferSize) {
  std::mt19937 random(7);
  const std::string data = mixed_file(random, 3000);
  const Reading whole = read_all(data);
  EXPECT_EQ(whole.records.size(), 3000u);
  // Taken from the data, so the matching readings have at least one record to find.
  const std::string board = whole.records[1234].board;
  const Reading matched = read_all(data, LearnedFileReader::kDefaultBufferSize, &board);
  // Quoted lines with one, two or three score characters, a one-digit count and CR LF are 55, 56
  // and 57 bytes, so these sizes fall just short of, on and just past a whole line.
  for (std::size_t buffer : {1u, 7u, 55u, 56u, 57u, 64u, 300u, 4099u}) {
    EXPECT_EQ(read_all(data, buffer), whole) << buffer;
    EXPECT_EQ(read_all(data, buffer, &board), matched) << buffer;
  }
  // Groups of position lines end at a buffer's end, inside a line, or at another form.
  for (const std::size_t buffer : {std::size_t{57}, std::size_t{58}, std::size_t{64}, std::size_t{121},
                                   std::size_t{300}, std::size_t{4099}, LearnedFileReader::kDefaultBufferSize})
    for (std::size_t group : {1u, 7u, 64u})
      EXPECT_EQ(read_by_positions(data, buffer, group), whole) << buffer << " " << group;
}

TEST(LearnedFileReader, DamagedBytesNeverBreakTheReading) {
  // Random bytes from the characters the rule gives a meaning to, read through the fast and
  // the field-by-field path alike; each reading must end and agree.
  std::mt19937 random(11);
  // Quotes and commas are repeated to be drawn more often, as they move the field boundaries.
  const std::string alphabet = "\"\"\",,,\r\n  \t0123456789.eEdD+-&HhOoBbXO#\x1a";
  for (int round = 0; round < 400; ++round) {
    std::string data = mixed_file(random, 3);
    // A place can be drawn twice, so up to twelve bytes change, and the length stays the same.
    for (int i = 0; i < 12; ++i) data[random() % data.size()] = alphabet[random() % alphabet.size()];
    const Reading whole = read_all(data);
    for (std::size_t buffer : {1u, 3u, 64u}) EXPECT_EQ(read_all(data, buffer), whole) << round << " " << buffer;
    EXPECT_EQ(read_by_positions(data, 64), whole) << round;
  }
}

}  // namespace
}  // namespace zantrix
