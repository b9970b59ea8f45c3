// Prints every figure of the built-in table, counted from the committed list, beside the
// value it is required to meet; the figures test checks them and prints only a failure.
// Exits 1 when a required figure or a held overlap count is off, as the test would fail.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "support/builtin_table_figures.hpp"

namespace {

using zantrix::testing_support::TableFigure;

bool print(const char* title, const std::vector<TableFigure>& figures, bool all_must_match) {
  bool fine = true;
  std::printf("%s\n", title);
  for (const TableFigure& f : figures) {
    std::printf("  %-72s %9lld  (required %lld)", f.name.c_str(), f.actual, f.required);
    if (f.actual != f.required && f.required != 0)
      std::printf("  differs by %+.1f%%",
                  100.0 * static_cast<double>(f.actual - f.required) / static_cast<double>(f.required));
    else if (f.actual != f.required)
      std::printf("  differs");
    std::printf("%s\n", f.held ? ", held within 10%" : "");
    if (all_must_match ? f.actual != f.required : f.held && !zantrix::testing_support::within_a_tenth(f)) fine = false;
  }
  return fine;
}

}  // namespace

int main() {
  try {
    const zantrix::testing_support::TableFigures figures = zantrix::testing_support::builtin_table_figures();
    const bool met = print("Required rows and totals the list meets (enforced):", figures.met, true);
    const bool held =
        print("Counts that depend on how the games overlap (those held checked within 10%):", figures.overlap, false);
    return met && held ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return EXIT_FAILURE;
  }
}
