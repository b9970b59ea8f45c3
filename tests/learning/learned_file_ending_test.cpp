#include "learning/learned_file_ending.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "learned_test_support.hpp"
#include "support/memory_file_store.hpp"

namespace zantrix {
namespace {

using learn_test::file_bytes;
using learn_test::line_bytes;

const std::string kBoard = "##################XO######################";

// What a whole reading leaves at a file's end, and how the append mends it: the bytes
// after the last record taken are cut when the reading reaches the end of the data, a
// count that runs to the end gets its line end, and a reading that stops before the end
// leaves the file as it is.
TEST(LearnedFileEnding, CutsWhatNoReadingTakesAndEndsTheLastRecordsLine) {
  const std::string earlier = file_bytes({{kBoard, "A1", 3}, {kBoard, "B1", 12}});
  const std::size_t e = earlier.size();
  const std::string line = line_bytes({kBoard, "C1", 5});  // the count at 52, CR LF at 53
  ASSERT_EQ(line.size(), 55u);
  const std::string three_fields = "\"" + kBoard + "\",\"D1\",5\r\n";
  const std::string out_of_range = "\"" + kBoard + "\",\"D1\",1e999,1\r\n";
  const std::string score = "\"" + kBoard + "\",\"D1\",5,";  // a count follows
  const std::string too_large(400, '9');
  const struct {
    const char* what;
    std::string file;
    std::uint64_t keep;
    bool line_end;
    std::optional<std::uint64_t> read_up_to;
  } cases[]{
      {"whole lines", earlier, e, false, std::nullopt},
      {"an empty file", "", 0, false, std::nullopt},
      {"torn in the board", earlier + line.substr(0, 20), e, false, std::nullopt},
      {"torn after the board's quote", earlier + line.substr(0, 44), e, false, std::nullopt},
      {"torn in the cell", earlier + line.substr(0, 47), e, false, std::nullopt},
      {"torn after the cell's comma", earlier + line.substr(0, 50), e, false, std::nullopt},
      {"torn after the score", earlier + line.substr(0, 51), e, false, std::nullopt},
      {"torn after the score's comma", earlier + line.substr(0, 52), e, false, std::nullopt},
      {"the only line, torn", line.substr(0, 30), 0, false, std::nullopt},
      {"a count without its line end", earlier + line.substr(0, 53), e + 53, true, std::nullopt},
      {"a count and a CR", earlier + line.substr(0, 54), e + 54, false, std::nullopt},
      {"a count and blanks", earlier + line.substr(0, 53) + "  ", e + 55, true, std::nullopt},
      {"the only line, without its line end", line.substr(0, 53), 53, true, std::nullopt},
      {"an empty last line", earlier + "\r\n", e, false, std::nullopt},
      {"two empty last lines", earlier + "\r\n\r\n", e, false, std::nullopt},
      {"a lone CR", earlier + "\r", e, false, std::nullopt},
      {"a lone LF", earlier + "\n", e, false, std::nullopt},
      // Four empty fields make a record, which a reading takes.
      {"four empty lines", earlier + "\r\n\r\n\r\n\r\n", e + 8, false, std::nullopt},
      {"blanks after the last record", earlier + "   ", e, false, std::nullopt},
      {"NUL bytes after the last record", earlier + std::string(300, '\0'), e, false, std::nullopt},
      {"four fields of another form", earlier + "a,b,c,d", e + 7, true, std::nullopt},
      // The earlier line's three fields take the last line's board as their count: the
      // rest of that line, three fields, is cut, and the new records follow the comma.
      {"a line of three fields before a whole one", earlier + three_fields + line, e + three_fields.size() + 45, false,
       std::nullopt},
      {"a line of three fields, then one torn", earlier + three_fields + line.substr(0, 20),
       e + three_fields.size() + 20, true, std::nullopt},
      // The quoted board runs to the end of the data: no record.
      {"a quote left open on an earlier line", earlier + "\"open\r\nabc", e, false, std::nullopt},
      {"a byte 26 at the end", earlier + "\x1a", e, false, std::nullopt},
      {"byte 26 marks at the end", earlier + "\x1a\x1a\x1a", e, false, std::nullopt},
      {"a torn line, then a byte 26", earlier + line.substr(0, 20) + "\x1a", e, false, std::nullopt},
      {"a count without its line end, then a byte 26", earlier + line.substr(0, 53) + "\x1a", e + 53, true,
       std::nullopt},
      {"a byte 26 followed by records", earlier + "\x1a" + line, e + 1 + 55, false, e},
      {"a byte 26 followed by a line end", earlier + "\x1a\r\n", e + 3, false, e},
      {"a number out of range before the last line", earlier + out_of_range + line, e + out_of_range.size() + 55, false,
       e},
      // Its own field runs to the end: a record cut short. Any line end after it, as any
      // comma, ends the field, and the reading stops there.
      {"a number out of range at the end of the data", earlier + score + "1e999", e, false, std::nullopt},
      {"a count too large at the end of the data", earlier + score + too_large, e, false, std::nullopt},
      {"a count out of range and blanks at the end", earlier + score + "1e999  ", e, false, std::nullopt},
      {"a count out of range, then CR LF", earlier + score + "1e999\r\n", e + score.size() + 7, false, e},
      {"a count out of range, then a lone CR", earlier + score + "1e999\r", e + score.size() + 6, false, e},
      {"a count out of range, then a lone LF", earlier + score + "1e999\n", e + score.size() + 6, false, e},
      {"a count out of range, then LF CR", earlier + score + "1e999\n\r", e + score.size() + 7, false, e},
      {"a count too large, then CR LF", earlier + score + too_large + "\r\n", e + score.size() + 402, false, e},
      {"a count too large, then a lone LF", earlier + score + too_large + "\n", e + score.size() + 401, false, e},
      {"a count out of range, then a comma", earlier + score + "1e999,", e + score.size() + 6, false, e},
      {"a score out of range, then a lone LF", earlier + score.substr(0, score.size() - 2) + "1e999\n",
       e + score.size() + 4, false, e},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StringReader file(c.file);
    const LearnedEnding ending = learned_file_ending(file);
    EXPECT_EQ(ending.size, c.file.size());
    EXPECT_EQ(ending.mend.keep, c.keep);
    EXPECT_EQ(ending.mend.line_end, c.line_end);
    EXPECT_EQ(ending.read_up_to, c.read_up_to);
  }
}

// The last record's end is found wherever the reader's buffer stands: files long enough
// for several refills, whose last record is read field by field.
TEST(LearnedFileEnding, FindsTheLastRecordsEndPastManyBuffers) {
  std::string many;
  while (many.size() < 700'000) many += line_bytes({kBoard, "A1", 3}) + "\"x\",\"A1\",3,1\r\n";
  const struct {
    const char* what;
    std::string ending;
    std::uint64_t keep;
    bool line_end;
  } cases[]{
      {"a last record of another form without its line end", "\"x\",\"A1\",3,1", many.size() + 12, true},
      {"a torn line", "\"x\",\"A", many.size(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StringReader file(many + c.ending);
    const LearnedEnding ending = learned_file_ending(file);
    EXPECT_EQ(ending.mend.keep, c.keep);
    EXPECT_EQ(ending.mend.line_end, c.line_end);
  }
}

}  // namespace
}  // namespace zantrix
