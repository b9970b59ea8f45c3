#include "learning/learned_torn_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "learned_test_support.hpp"
#include "support/memory_file_store.hpp"

namespace zantrix {
namespace {

using learn_test::file_bytes;
using learn_test::Line;
using learn_test::line_bytes;

const std::string kBoard = "##################XO######################";

// A file's unfinished last line may go only when a whole reading takes nothing from it:
// a record the game's write left cut short, read from the record it begins. A line that
// completes a record, or one that follows an end of the data, stays.
TEST(LearnedTornLine, GoesOnlyWhenAWholeReadingTakesNothingFromIt) {
  const std::string earlier = file_bytes({{kBoard, "A1", 3}, {kBoard, "B1", 12}});
  const std::string line = line_bytes({kBoard, "C1", 5});  // the count at 52, CR LF at 53
  ASSERT_EQ(line.size(), 55u);
  const struct {
    const char* what;
    std::string before;  // whole lines before the unfinished one
    std::string unfinished;
    bool may_cut;
  } cases[]{
      {"torn in the board", earlier, line.substr(0, 20), true},
      {"torn after the board's quote", earlier, line.substr(0, 44), true},
      {"torn after the cell's comma", earlier, line.substr(0, 50), true},
      {"torn after the score", earlier, line.substr(0, 51), true},
      {"torn after the score's comma", earlier, line.substr(0, 52), true},
      {"the only line, torn", "", line.substr(0, 30), true},
      {"blanks after the last record", earlier, "   ", true},
      {"a count read in full, without its line end", earlier, line.substr(0, 53), false},
      {"four fields of another form", earlier, "a,b,c,d", false},
      {"an earlier line of three fields, which the line completes", earlier + "\"" + kBoard + "\",\"D1\",5\r\n",
       line.substr(0, 20), false},
      {"an earlier line of two fields, which the line completes", earlier + "\"" + kBoard + "\",\"D1\"\r\n",
       line.substr(0, 51), false},
      // The quoted board runs to the end of the data with the line or without it: no
      // record either way.
      {"a quote left open on an earlier line", earlier + "\"open\r\n", "abc", true},
      {"a byte 26 before the line", earlier + "\x1a\r\n", line.substr(0, 20), false},
      {"a byte 26 in the line", earlier, line.substr(0, 20) + "\x1a", false},
      {"a number out of range before the line", earlier + "\"" + kBoard + "\",\"D1\",1e999,1\r\n", line.substr(0, 20),
       false},
  };
  const LearnedTornLineCheck check;
  for (const auto& c : cases) {
    StringReader file(c.before + c.unfinished);
    EXPECT_EQ(check.may_cut(file, c.before.size()), c.may_cut) << c.what;
  }
}

// The unfinished part of any line the game writes (without its line end, or with only its
// CR, which ends the line) is found from the file's end.
TEST(LearnedTornLine, ReachesBackOverTheLongestLineTheGameWrites) {
  const std::string longest = line_bytes({kBoard, "C1", 61});
  EXPECT_GE(LearnedTornLineCheck().longest_line(), longest.size() - 2);
}

}  // namespace
}  // namespace zantrix
