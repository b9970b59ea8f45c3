#include "player/threat_marks.hpp"

#include <algorithm>
#include <span>

namespace zantrix {
namespace {

inline constexpr std::int16_t kOwnThreatPenalty = -1000;
inline constexpr std::int16_t kFoeThreatPenalty = -2000;

// A window together with the position 0..3 tested as its gap. The target, the cell whose
// filling would make the gap playable, lies directly below the gap.
struct GapTest {
  std::array<int, 4> cells;
  int gap;
  int target() const { return cells[static_cast<std::size_t>(gap)] - 1; }
};

std::array<int, 4> line_of_four(int column, int row, int dc, int dr) {
  std::array<int, 4> cells{};
  for (int i = 0; i < 4; ++i) cells[static_cast<std::size_t>(i)] = cell_index(column + i * dc, row + i * dr);
  return cells;
}

// Gap column A to G; the row windows through it by start column; rows 2 to 6 upward. Row 1
// has no cell below it.
std::array<GapTest, 80> make_horizontal_tests() {
  std::array<GapTest, 80> tests{};
  std::size_t n = 0;
  for (int gap_column = 0; gap_column < kColumns; ++gap_column)
    for (int start = std::max(0, gap_column - 3); start <= std::min(3, gap_column); ++start)
      for (int row = 2; row <= kRows; ++row) tests[n++] = {line_of_four(start, row, 1, 0), gap_column - start};
  return tests;
}

// Windows by their lowest cell in cell-index order. For one lowest cell: a gap at the lowest
// cell itself first (only above row 1; the up-left window before the up-right one), then the
// up-left window's gaps at positions 2 to 4, then the up-right window's.
std::array<GapTest, 88> make_diagonal_tests() {
  std::array<GapTest, 88> tests{};
  std::size_t n = 0;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 1; row <= 3; ++row) {
      const bool up_left = column >= 3;
      const bool up_right = column <= 3;
      const auto left = line_of_four(column, row, -1, 1);
      const auto right = line_of_four(column, row, 1, 1);
      if (row > 1) {
        if (up_left) tests[n++] = {left, 0};
        if (up_right) tests[n++] = {right, 0};
      }
      for (int gap = 1; gap < 4 && up_left; ++gap) tests[n++] = {left, gap};
      for (int gap = 1; gap < 4 && up_right; ++gap) tests[n++] = {right, gap};
    }
  }
  return tests;
}

bool is_three_with_gap(const BoardState& board, const GapTest& test, char mark) {
  for (int i = 0; i < 4; ++i) {
    const char cell = board.board_cell[static_cast<std::size_t>(test.cells[static_cast<std::size_t>(i)])];
    if (cell != (i == test.gap ? ' ' : mark)) return false;
  }
  return true;
}

// Every matching test adds its penalty once, so a target under several gaps collects them
// all; its flag is set once however many match.
void mark_under_threats(const BoardState& board, TurnTables& tables, Side side, std::span<const GapTest> tests) {
  tables.own_threat_penalty[side] = kOwnThreatPenalty;
  tables.foe_threat_penalty[side] = kFoeThreatPenalty;
  CellScores& score = tables.cell_score[side];
  AvoidFlags& avoid = tables.avoid_flag[side];
  const char own = mark_of(side);
  const char foe = mark_of(other(side));

  for (const GapTest& t : tests)
    if (is_three_with_gap(board, t, own)) score[static_cast<std::size_t>(t.target())] += tables.own_threat_penalty[side];
  for (const GapTest& t : tests)
    if (is_three_with_gap(board, t, foe)) score[static_cast<std::size_t>(t.target())] += tables.foe_threat_penalty[side];
  for (const GapTest& t : tests)
    if (is_three_with_gap(board, t, own)) avoid[static_cast<std::size_t>(t.target())] = true;
  for (const GapTest& t : tests)
    if (is_three_with_gap(board, t, foe)) avoid[static_cast<std::size_t>(t.target())] = true;
}

}  // namespace

void mark_under_horizontal_threats(const BoardState& board, TurnTables& tables, Side side) {
  static const std::array<GapTest, 80> tests = make_horizontal_tests();
  mark_under_threats(board, tables, side, tests);
}

void mark_under_diagonal_threats(const BoardState& board, TurnTables& tables, Side side) {
  static const std::array<GapTest, 88> tests = make_diagonal_tests();
  mark_under_threats(board, tables, side, tests);
}

}  // namespace zantrix
