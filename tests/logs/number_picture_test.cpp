#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/number_picture.hpp"

namespace zantrix {
namespace {

struct PictureCase {
  double value;
  std::string text;
};

TEST(NumberPicture, Table) {
  const std::vector<PictureCase> cases{
      // Exact halves go up; printf's half-to-even gives 89.062 and 0.062.
      {89.0625, " 89.063"},
      {10.9375, " 10.938"},
      {0.0625, "  0.063"},
      {100.0 * 57.0 / 64.0, " 89.063"},
      // The exact binary value decides, not its short decimal form: 1.0005 is stored just
      // below the half (and 1.0005 * 1000 rounds up to 1000.5 in double), 0.0005 just above.
      {1.0005, "  1.000"},
      {0.0005, "  0.001"},
      // The shares of an opening on D1 (81 and 1 of 82), the smallest step, all, and one
      // that rounds up past three digits.
      {100.0 * (81.0 / 82.0), " 98.780"},
      {100.0 * (1.0 / 82.0), "  1.220"},
      {0.05, "  0.050"},
      {100.0, "100.000"},
      {999.9996, "%1000.000"},
      // The extremes a game log share can take.
      {100.0 * (1.0 / 22712.0), "  0.004"},
      {100.0 * (22711.0 / 22712.0), " 99.996"},
      // Carries through every place.
      {0.9995, "  1.000"},
      {9.9999, " 10.000"},
      {99.99951, "100.000"},
      {99.9995, " 99.999"},  // stored just below the half
      {0.0, "  0.000"},
      {0.0004, "  0.000"},
      {7.0, "  7.000"},
      {123456.5, "%123456.500"},
      {1e20, "%100000000000000000000.000"},
      // A sign takes one of the three places.
      {-1.5, " -1.500"},
      {-12.25, "-12.250"},
      {-123.0, "%-123.000"},
  };
  for (const PictureCase& c : cases) EXPECT_EQ(number_picture(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace zantrix
