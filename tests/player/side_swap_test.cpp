#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "player/column_weights.hpp"
#include "support/scoring_fixtures.hpp"
#include "player/threat_marks.hpp"
#include "player/win_or_block.hpp"
#include "player/window_bonus.hpp"

namespace zantrix {
namespace {

using namespace testing_player;

std::vector<BoardState> boards_to_swap() {
  std::vector<BoardState> boards{
      board_with("", ""),
      board_with("C1 D1 F1", ""),
      board_with("D1 D2 D3", "E1"),
      board_with("A1 B1 D1 F1 A2", "C1 B2 C2 D2"),
      board_with("A3 B3 C3 A1 B1 C1", "E3 F3 G3 E1 F1 G1"),
      board_with("E2 C4 B5 D1 D2", "E4 F5 G6 E1 E3"),
      board_with("B2 C2 D2", "A1"),
      board_with("C1 C2 C3 E2 F3 G4", ""),
      board_from_columns({"XOOXO", "OXOXOX", "OOXXXO", "XX", "OOXXXO", "OXOXOX", "XOOXO"}),
  };
  std::mt19937 rng(99);
  for (int i = 0; i < 200; ++i) boards.push_back(random_board(rng));
  return boards;
}

// Every scorer and the finder for O on a board with X and O exchanged must give exactly what
// the X routine gives on the board itself.
TEST(SideSwap, ORoutinesGiveTheXResultsOnTheSwappedBoard) {
  const std::vector<std::pair<const char*, std::function<void(BoardState&, TurnTables&, Side)>>> steps{
      {"horizontal threats", [](BoardState& b, TurnTables& t, Side s) { mark_under_horizontal_threats(b, t, s); }},
      {"diagonal threats", [](BoardState& b, TurnTables& t, Side s) { mark_under_diagonal_threats(b, t, s); }},
      {"column weights", [](BoardState& b, TurnTables& t, Side s) { add_column_weights(b, t, s); }},
      {"window bonus", add_window_bonus},
  };
  int round = 0;
  for (BoardState& board : boards_to_swap()) {
    BoardState mirror = swapped(board);
    TurnTables x_tables = fresh_tables();
    TurnTables o_tables = fresh_tables();
    for (const auto& [name, step] : steps) {
      step(board, x_tables, Side::X);
      step(mirror, o_tables, Side::O);
      ASSERT_EQ(x_tables.cell_score[Side::X], o_tables.cell_score[Side::O]) << name << ", board " << round;
      ASSERT_EQ(x_tables.avoid_flag[Side::X], o_tables.avoid_flag[Side::O]) << name << ", board " << round;
    }

    FinderFlags x_flags;
    FinderFlags o_flags;
    find_win_or_block(board, x_flags, Side::X);
    find_win_or_block(mirror, o_flags, Side::O);
    ASSERT_EQ(board.move_cell, mirror.move_cell) << "finder, board " << round;
    ASSERT_EQ(x_flags.can_win[Side::X], o_flags.can_win[Side::O]) << "finder, board " << round;
    ASSERT_EQ(x_flags.must_block[Side::X], o_flags.must_block[Side::O]) << "finder, board " << round;
    ++round;
  }
}

}  // namespace
}  // namespace zantrix
