#pragma once
// The figures of the built-in table, counted from the committed list of won games beside the
// values the list is laid out to meet: its required rows and totals, which the list meets
// exactly, and the counts that depend on how all the games overlap. The generator steers
// those only through how many games share their middle lines, so those it brings within a
// tenth of their value are held there and the others are only reported.

#include <string>
#include <vector>

namespace zantrix::testing_support {

struct TableFigure {
  using Count = long long;
  std::string name;
  Count required;
  Count actual;
  bool held = false;  // an overlap count kept within a tenth of its required value
};

struct TableFigures {
  std::vector<TableFigure> met;      // built to match: a difference is a fault
  std::vector<TableFigure> overlap;  // not chased: reported, and held where `held`
};

TableFigures builtin_table_figures();

// The figure lies within a tenth of its required value.
bool within_a_tenth(const TableFigure& f);

}  // namespace zantrix::testing_support
