#include "board/won_game_record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/boards.hpp"

namespace zantrix {
namespace {

// The cells column by column, A1 to G6: any first moves of it are a legal game.
Board column_by_column(int moves, Side first = Side::X) {
  Board board;
  Side side = first;
  for (int k = 0; k < moves; ++k) {
    board.play(Cell(k), side);
    side = other(side);
  }
  return board;
}

// Each record named by where it comes from: "main6" the position after move 6 in the
// record's marks, "exch6" the same exchanged, "cell7" the cell of move 7.
std::string listing(const Board& game, Marks marks) {
  const Marks exchanged = marks == Marks::as_played ? Marks::exchanged : Marks::as_played;
  const PerCell<int> numbers = game.move_numbers();
  std::string out;
  for (const RecordEntry& e : won_game_record(game, marks)) {
    std::string name = "?";
    for (int m = 0; m <= game.move_count(); ++m) {
      if (e.board == testing_support::board_after_first(game, m).text(marks)) name = "main" + std::to_string(m);
      if (e.board == testing_support::board_after_first(game, m).text(exchanged)) name = "exch" + std::to_string(m);
    }
    out += name + " cell" + std::to_string(numbers[e.cell]) + " " + std::to_string(e.score) + "; ";
  }
  return out;
}

TEST(WonGameRecord, GroupsOfTheWinnersMovesFromTheWinningMoveBack) {
  for (const Marks marks : {Marks::as_played, Marks::exchanged}) {
    EXPECT_EQ(listing(column_by_column(2), marks), "main1 cell2 1; ");
    EXPECT_EQ(listing(column_by_column(3), marks), "main2 cell3 3; exch2 cell3 2; exch1 cell3 1; ");
    EXPECT_EQ(listing(column_by_column(7), marks),
              "main6 cell7 9; exch6 cell7 8; exch5 cell7 7; main4 cell5 6; exch4 cell5 5; exch3 cell5 4; "
              "main2 cell3 3; exch2 cell3 2; exch1 cell3 1; ");
    EXPECT_EQ(listing(column_by_column(8, Side::O), marks),
              "main7 cell8 10; main6 cell8 9; exch6 cell8 8; main5 cell6 7; main4 cell6 6; exch4 cell6 5; "
              "main3 cell4 4; main2 cell4 3; exch2 cell4 2; main1 cell2 1; ");
    for (int n : {0, 1}) EXPECT_EQ(listing(column_by_column(n), marks), "") << n;
  }
}

TEST(WonGameRecord, LongestGamesCountDownFromTheRecordCount) {
  for (const auto& [n, count, last] : {std::tuple{41, 60, "exch1 cell3 1; "}, std::tuple{42, 61, "main1 cell2 1; "}}) {
    const Board game = column_by_column(n);
    const std::vector<RecordEntry> records = won_game_record(game, Marks::as_played);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].score, count - static_cast<int>(i));
    EXPECT_EQ(records.front().board, testing_support::board_after_first(game, n - 1).text());
    const std::string all = listing(game, Marks::as_played);
    EXPECT_EQ(all.substr(all.size() - std::string(last).size()), last);
  }
}

TEST(WonGameRecord, SizeFollowsTheLength) {
  for (int n = 0; n <= kCells; ++n)
    EXPECT_EQ(won_game_record(column_by_column(n), Marks::as_played).size(),
              static_cast<std::size_t>(won_game_record_size(n)))
        << n;
  for (const auto& [moves, entries] : {std::pair{7, 9}, std::pair{13, 18}, std::pair{15, 21}, std::pair{16, 22}})
    EXPECT_EQ(won_game_record_size(moves), entries) << moves;
}

TEST(WonGameRecord, EveryBoardLeavesItsCellEmptyAndLetsTheWinnerMove) {
  // X moved first and won on move 9 (D1 to D4 stacked); shown as played, X has as many
  // stones as O or one fewer on every board.
  const Board game = testing_support::played("D1 A1 D2 B1 D3 G1 E1 F1 D4");
  for (const RecordEntry& e : won_game_record(game, Marks::as_played)) {
    const std::string_view board = e.board.view();
    const auto xs = std::count(board.begin(), board.end(), 'X');
    const auto os = std::count(board.begin(), board.end(), 'O');
    EXPECT_TRUE(xs == os || xs + 1 == os) << board;
    EXPECT_EQ(board[static_cast<std::size_t>(e.cell.index())], '#') << board << " " << e.cell.label();
  }
}

}  // namespace
}  // namespace zantrix
