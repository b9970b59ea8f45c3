// The build runs the table generator again into the same output whenever the game list
// changes; what it leaves there must be the new list's table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/temp_folder.hpp"

namespace zantrix {
namespace {

using testing_support::TempFolder;

int generate(const TempFolder& folder, const std::string& list, const std::string& output) {
  const std::string command = std::string("'") + ZANTRIX_PATTERN_TABLE_GENERATOR + "' '" + folder.file(list) + "' '" +
                              folder.file(output) + "'";
  return std::system(command.c_str());
}

TEST(PatternTableGenerator, ARunWithAnotherListReplacesTheOutputOfTheLast) {
  TempFolder folder;
  folder.write("first.txt",
               "G1 G2 A1 A2 C1 B1 C2 C3 C4 D1 F1 F2 F3 F4 F5 A3 E1 B2 D2 A4 G3 G4 A5 D3 B3 B4 B5 D4 G5 C5 C6 B6 A6 "
               "E2 D5 F6 D6 G6 E3 E4\n");
  folder.write("second.txt", "D1 E1 D2 B1 E2 A1 G1 D3 F1 B2 E3 E4 A2 A3 E5 B3 A4 A5 C1 D4 D5 D6 B4 C2\n");
  ASSERT_EQ(generate(folder, "first.txt", "table.cpp"), 0);
  const std::string first = folder.read("table.cpp");
  ASSERT_EQ(generate(folder, "second.txt", "table.cpp"), 0);
  ASSERT_EQ(generate(folder, "second.txt", "fresh.cpp"), 0);
  const std::string fresh = folder.read("fresh.cpp");
  EXPECT_NE(first, fresh);
  EXPECT_EQ(folder.read("table.cpp"), fresh);
}

}  // namespace
}  // namespace zantrix
