/*
 * Picks a move by brute force: it draws a start column, scans from there to the last column, and
 * lowers the threshold by 1 once every column has been scanned without a find.
 */
#include "support/literal_move_selection.hpp"

#include <algorithm>
#include <array>

namespace zantrix {
namespace {

// An empty cell on the bottom row or on a filled cell.
bool candidate(const Board& board, Cell cell) {
  return board.is_empty(cell) && (cell.row() == 1 || !board.is_empty(Cell::at(cell.column(), cell.row() - 1)));
}

}  // namespace

std::optional<Selection> literal_select_move(const Board& board, const CellScores& scores, RandomSource& source) {
  double maximum = 0;
  for (const Cell cell : kAllCells)
    if (scores[cell] > maximum) maximum = scores[cell];
  // Scores must beat the threshold strictly: with a maximum of 50 it starts at 49, so a candidate
  // of exactly 49 waits until it falls to 48.
  return literal_select_move_from(board, scores, maximum - 1, source);
}

std::optional<Selection> literal_select_move_from(const Board& board, const CellScores& scores, double threshold,
                                                  RandomSource& source) {
  if (board.is_full()) return std::nullopt;
  std::array<bool, kColumns> scanned{};
  const auto all_scanned = [&scanned] { return std::ranges::all_of(scanned, [](bool s) { return s; }); };
  std::int64_t draws = 0;
  for (;;) {
    if (all_scanned()) scanned.fill(false);
    RandomGenerator& generator = source.random();
    generator.seed(source.timer_seconds());
    const int start = generator.choose(kColumns) - 1;  // 0 for A
    ++draws;
    // The scan does not wrap round, so column A is reached only by a draw of 0, and that one pass
    // covers all the columns.
    for (int column = start; column < kColumns; ++column) {
      scanned[static_cast<std::size_t>(column)] = true;
      for (int row = 1; row <= kRows; ++row) {
        const Cell cell = Cell::at(column, row);
        if (scores[cell] > threshold && candidate(board, cell)) return Selection{cell, threshold, draws};
      }
    }
    if (all_scanned()) threshold -= 1;
  }
}

}  // namespace zantrix
