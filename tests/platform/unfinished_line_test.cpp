#include "platform/unfinished_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zantrix {
namespace {

// Where the unfinished last line of a file begins, from its last bytes, as an append finds
// it before asking whether the line may go.
TEST(UnfinishedLineStart, IsFoundOnlyAfterTheLastLineEndOfAFileEndingAtTheEdge) {
  constexpr std::uint64_t kEdge = kCutShortWriteEdge;
  constexpr std::size_t kLongest = 10;
  const struct {
    const char* what;
    std::string last;  // the last min(size, kLongest + 1) bytes
    std::uint64_t size;
    std::optional<std::uint64_t> start;
  } cases[]{
      {"an empty file", "", 0, std::nullopt},
      {"ends with CR LF", "123456\r\nab\r\n", kEdge, std::nullopt},
      {"ends with a lone CR", "3456\r\nabcd\r", kEdge, std::nullopt},
      {"ends with a lone LF", "3456\nabcde\n", kEdge, std::nullopt},
      {"a line after CR LF", "9\r\nabcdefgh", kEdge, kEdge - 8},
      {"a line after a lone CR", "6789\rabcdef", kEdge, kEdge - 6},
      {"a line of one byte", "456789\r\nab\nc", kEdge, kEdge - 1},
      {"a line of the longest length", "\nabcdefghij", kEdge, kEdge - 10},
      {"a line longer than the longest", "abcdefghijk", kEdge, std::nullopt},
      {"a short file of one line, off the edge", "abcdefghij", 10, std::nullopt},
      {"a torn line off the edge", "9\r\nabcdefgh", kEdge + 1, std::nullopt},
      {"a torn line one byte before the edge", "9\r\nabcdefgh", kEdge - 1, std::nullopt},
      {"a torn line at the second edge", "9\r\nabcdefgh", 2 * kEdge, 2 * kEdge - 8},
  };
  for (const auto& c : cases) EXPECT_EQ(unfinished_line_start(c.last, c.size, kLongest), c.start) << c.what;
}

}  // namespace
}  // namespace zantrix
