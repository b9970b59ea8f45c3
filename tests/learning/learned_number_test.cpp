/*
 * Feeds NumberScan texts one byte at a time and checks its outcome, its value and how many bytes
 * it took. The tests share scan, which stops at the first refused byte and then calls finish for
 * the reading.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "learning/learned_number.hpp"

namespace zantrix {
namespace {

using Outcome = NumberScan::Outcome;

// `prefix` followed by n copies of c.
std::string padded(const char* prefix, std::size_t n, char c) {
  std::string out = prefix;
  out.append(n, c);
  return out;
}

struct Scanned {
  NumberScan::Reading reading;
  std::size_t taken = 0;
};

Scanned scan(const std::string& text) {
  NumberScan s;
  std::size_t taken = 0;
  while (taken < text.size() && s.take(text[taken])) ++taken;
  return {s.finish(), taken};
}

TEST(NumberScan, ReadsTheLongestBeginningThatFormsANumber) {
  // The &H, &O and &B forms fill 64 bits as two's complement: &O1 and 21 sevens make 1 + 21 * 3 =
  // 64 one bits, so -1. An exponent without digits is dropped, so 1e+ reads as 1.
  const struct {
    std::string text;
    double value;
  } cases[]{
      {"7", 7},
      {"61", 61},
      {"7.5", 7.5},
      {"-3", -3},
      {"+4", 4},
      {".5", 0.5},
      {"5.", 5},
      {"1e2", 100},
      {"1D2", 100},
      {"1d-2", 0.01},
      {"1E+2", 100},
      {"1e", 1},
      {"1e+", 1},
      {"2.5e1x", 25},
      {"0x10", 0},
      {"12abc", 12},
      {"&H10", 16},
      {"&hff", 255},
      {"&O17", 15},
      {"&B101", 5},
      {"1e-400", 0},
      {"1e308", 1e308},
      {"0e999999", 0},
      {"&HFFFFFFFFFFFFFFFF", -1},
      {"&H8000000000000000", -9223372036854775808.0},
      {"&H000000000000000001", 1},
      {"1e0000000000000000000001", 10},
      {"17976931348623157e292", DBL_MAX},
      {padded("", 300, '0') + "5", 5},
      {padded("1", 255, '0'), 1e255},
      {padded("&O1", 21, '7'), -1},
      {padded("&B", 64, '1'), -1},
  };
  for (const auto& c : cases) {
    const Scanned s = scan(c.text);
    EXPECT_EQ(s.reading.outcome, Outcome::number) << c.text;
    EXPECT_EQ(s.reading.value, c.value) << c.text;
  }
}

// Leading blanks are not skipped, so a 7 behind a space or a tab is no number.
TEST(NumberScan, TextsThatAreNoNumberReadAsZero) {
  for (const char* text :
       {"", "-", "+", ".", "-.", "abc", "\"7\"", "inf", "nan", "INF", "&", "&H", "&Z1", " 7", "\t7"}) {
    const Scanned s = scan(text);
    EXPECT_EQ(s.reading.outcome, Outcome::none) << text;
    EXPECT_EQ(s.reading.value, 0.0) << text;
  }
}

TEST(NumberScan, NumbersBeyondTheReadableRangeCannotBeRead) {
  // A 1 with 256 zeros is refused although a double could hold 1e256; with 255 zeros, 256 digits
  // in all, it still reads. Leading zeros do not count towards this, as the 300 above show. &O2
  // with 21 zeros is 2^64, one more than 64 bits hold.
  for (const std::string& text :
       {std::string("1e309"), std::string("-1e309"), std::string("17976931348623159e292"), padded("1", 256, '0'),
        padded("0.", 257, '1'), std::string("1e1234567890123456789"), std::string("0e1234567890123456789"),
        padded("&H1", 16, '0'), padded("&O", 23, '1'), padded("&O2", 21, '0'), padded("&B1", 64, '0')})
    EXPECT_EQ(scan(text).reading.outcome, Outcome::too_large) << text;
}

TEST(NumberScan, StopsAtTheFirstByteThatCannotContinueTheNumber) {
  EXPECT_EQ(scan("12,3").taken, 2u);
  EXPECT_EQ(scan("1 2").taken, 1u);
  EXPECT_EQ(scan("-3\r\n").taken, 2u);
  EXPECT_EQ(scan("1.2.3").taken, 3u);
  EXPECT_EQ(scan("&H1G").taken, 3u);
}

}  // namespace
}  // namespace zantrix
