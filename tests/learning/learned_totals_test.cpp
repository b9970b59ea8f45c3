#include <gtest/gtest.h>

#include <limits>

#include "learning/learned_file.hpp"

#include "learning/record_sums.hpp"

#include "learning/learned_file_names.hpp"
#include "support/fake_platform.hpp"
#include "support/game_files_of.hpp"

namespace zantrix {
namespace {

std::string records(std::initializer_list<const char*> counts) {
  std::string out;
  for (const char* c : counts) out += std::string("\"") + std::string(42, '#') + "\",\"A1\",5," + c + "\r\n";
  return out;
}

// As the game totals a file at the end of a series, through an index that starts empty.
std::int64_t total_now(FakePlatform& platform, Side side) {
  LearnedIndex index;
  return learned_total({side, index, game_files_of(platform)});
}

std::int64_t total_of(const std::string& file) {
  FakePlatform platform;
  platform.file_store.files[kLearnedFileO] = file;
  return total_now(platform, Side::O);
}

TEST(LearnedTotals, EachSideTotalsItsOwnFile) {
  FakePlatform platform;
  MemoryFileStore& store = platform.file_store;
  store.files[kLearnedFileX] = records({"1", "1", "1", "1", "1"});
  store.files[kLearnedFileO] = records({"1", "1", "1"});
  EXPECT_EQ(total_now(platform, Side::X), 5);
  EXPECT_EQ(total_now(platform, Side::O), 3);
  store.files.erase(kLearnedFileO);
  EXPECT_EQ(total_now(platform, Side::O), 0);
  EXPECT_EQ(store.files.count(kLearnedFileO), 0u);
  EXPECT_TRUE(platform.problems.empty());
}

TEST(LearnedTotals, CountsAreRoundedAtEveryRecord) {
  const struct {
    std::string file;
    std::int64_t total;
  } cases[]{
      {"", 0},
      {records({"0.5", "0.5"}), 0},
      {records({"1.5", "1.5"}), 4},
      {records({"2.5"}), 2},
      {records({"3", "-1"}), 2},
      {records({"1"}) + "x,y,z,1", 2},              // a last line without its line end
      {records({"1", "1"}) + "\"B\",\"A1\",5", 2},  // a cut last record
      {records({"1", "1e400", "1"}), 1},            // a count out of range ends the reading
      {records({"9e18", "9e18"}), std::numeric_limits<std::int64_t>::max()},
      {records({"-9e18", "-9e18"}), std::numeric_limits<std::int64_t>::min()},
      // Past 2^53 a double has no odd numbers: the lines the game writes, counted a group at
      // a time, still lose the steps that one at a time lose.
      {records({"9007199254740990", "1", "1", "1", "1"}), 9007199254740992},
      // The sum is taken in double precision: near the ends a step of 1 is lost.
      {records({"1e308", "-1"}), std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(total_of(c.file), c.total) << c.file;
}

TEST(LearnedTotals, AddingACountHoldsAtTheEndsOfTheRange) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(add_count_to_total(kMax, 1), kMax);
  EXPECT_EQ(add_count_to_total(kMin, -1), kMin);
  EXPECT_EQ(add_count_to_total(0, -0.5), 0);
  EXPECT_EQ(add_count_to_total(0, -1.5), -2);
  EXPECT_EQ(add_count_to_total(10, 1e308), kMax);
}

}  // namespace
}  // namespace zantrix
