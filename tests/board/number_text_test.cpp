/*
 * Checks the two number formatters: whole_number_text, which puts a blank or a minus sign in front
 * and a blank behind, and decimal_text, which adds only zeros.
 */
#include "board/number_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zantrix {
namespace {

TEST(NumberText, WholeNumbersPrintWithSignColumnAndTrailingBlank) {
  EXPECT_EQ(whole_number_text(0), " 0 ");
  EXPECT_EQ(whole_number_text(1), " 1 ");
  EXPECT_EQ(whole_number_text(-5), "-5 ");
  EXPECT_EQ(whole_number_text(1234), " 1234 ");
  // The lowest value has no positive counterpart in 64 bits, so negating it before printing would
  // overflow.
  EXPECT_EQ(whole_number_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808 ");
  EXPECT_EQ(whole_number_text(std::numeric_limits<std::int64_t>::max()), " 9223372036854775807 ");
}

TEST(NumberText, DecimalDigitsZeroFilledToAWidth) {
  // The width counts digits without the sign and never cuts: -7 at 3 gives "-007", 123 at 2 stays
  // "123".
  const struct {
    std::int64_t value;
    int min_digits;
    const char* text;
  } cases[]{
      {0, 1, "0"},     {7, 1, "7"},   {61, 1, "61"},
      {-3, 1, "-3"},   {1, 2, "01"},  {9, 2, "09"},
      {10, 2, "10"},   {42, 2, "42"}, {123, 2, "123"},
      {-7, 3, "-007"}, {0, 2, "00"},  {std::numeric_limits<std::int64_t>::min(), 1, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(decimal_text(c.value, c.min_digits), c.text) << c.value << " " << c.min_digits;
}

}  // namespace
}  // namespace zantrix
