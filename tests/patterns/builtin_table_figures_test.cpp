// The built-in table against the committed list: the required rows and totals must match,
// and the overlap counts the list is held to must stay within a tenth of their values.
// Nothing is printed unless a figure fails; zantrix_builtin_table_report prints them all.
#include <gtest/gtest.h>

#include "support/builtin_table_figures.hpp"

namespace zantrix {
namespace {

using testing_support::TableFigure;

TEST(BuiltinTableFigures, MatchTheRequiredRowsAndTotals) {
  const testing_support::TableFigures figures = testing_support::builtin_table_figures();
  ASSERT_FALSE(figures.met.empty());
  for (const TableFigure& f : figures.met) EXPECT_EQ(f.actual, f.required) << f.name;
  for (const TableFigure& f : figures.overlap) {
    if (!f.held) continue;
    EXPECT_TRUE(testing_support::within_a_tenth(f)) << f.name << ": " << f.actual << " against " << f.required;
  }
}

}  // namespace
}  // namespace zantrix
