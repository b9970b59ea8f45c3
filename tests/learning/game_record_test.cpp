/*
 * Checks how the histories of a won game become learning records, each a board, the cell to play
 * on it and a score. Made-up histories with labelled entries show which entry each record draws
 * on, across short, longest and out-of-range games. The last test uses real board texts to check
 * that the records make sense as positions.
 */
#include <gtest/gtest.h>

#include "learning/game_record.hpp"
#include "learn_test_support.hpp"

namespace zantrix {
namespace {

using learn_test::play_moves;

// Histories whose entries name their move, so every record shows where it came from.
struct NamedHistories {
  MoveHistory main{}, exch{}, cells{};
  NamedHistories() {
    // Move m sits at index m - 1, so "main6" is the board after move 6.
    for (int m = 1; m <= kMoves; ++m) {
      main[static_cast<std::size_t>(m - 1)] = "main" + std::to_string(m);
      exch[static_cast<std::size_t>(m - 1)] = "exch" + std::to_string(m);
      cells[static_cast<std::size_t>(m - 1)] = "cell" + std::to_string(m);
    }
  }
  std::string listing(std::int64_t n) const {
    std::string out;
    for (const GameRecordEntry& e : build_game_record(n, main, exch, cells))
      out += std::string(e.board) + " " + std::string(e.cell) + " " + std::to_string(e.score) + "; ";
    return out;
  }
};

TEST(GameRecord, GroupsOfTheWinnersMovesFromTheWinningMoveBack) {
  const NamedHistories h;
  EXPECT_EQ(h.listing(2), "main1 cell2 1; ");
  EXPECT_EQ(h.listing(3), "main2 cell3 3; exch2 cell3 2; exch1 cell3 1; ");
  // After an odd win, each winner's move m gives main m-1, exch m-1 and exch m-2, all with cell m.
  // Moves 7, 5 and 3 make 9 records; move 1 has no board before it and gives none.
  EXPECT_EQ(h.listing(7),
            "main6 cell7 9; exch6 cell7 8; exch5 cell7 7; main4 cell5 6; exch4 cell5 5; exch3 cell5 4; "
            "main2 cell3 3; exch2 cell3 2; exch1 cell3 1; ");
  // After an even win the middle record is main m-2 instead of exch m-1. Move 2 has only one board
  // before it, so the count is 3 * 3 + 1 = 10.
  EXPECT_EQ(h.listing(8),
            "main7 cell8 10; main6 cell8 9; exch6 cell8 8; main5 cell6 7; main4 cell6 6; exch4 cell6 5; "
            "main3 cell4 4; main2 cell4 3; exch2 cell4 2; main1 cell2 1; ");
  // A win needs at least move 2 here to have an earlier board, and 43 is past the 42 cells; both
  // ends give an empty record.
  for (std::int64_t n : {-1, 0, 1, 43}) EXPECT_EQ(h.listing(n), "") << n;
}

TEST(GameRecord, LongestGamesCountDownFromTheRecordCount) {
  const NamedHistories h;
  // Moves 41, 39 down to 3 are 20 groups of three, so 60; moves 42 down to 4 give 60 too, and move
  // 2 adds one.
  for (const auto& [n, count, last] : {std::tuple{41, 60, "exch1 cell3"}, std::tuple{42, 61, "main1 cell2"}}) {
    const auto records = build_game_record(n, h.main, h.exch, h.cells);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].score, count - static_cast<int>(i));
    EXPECT_EQ(records.front().board, "main" + std::to_string(n - 1));
    EXPECT_EQ(std::string(records.back().board) + " " + std::string(records.back().cell), last);
  }
}

TEST(GameRecord, EveryBoardLeavesItsCellEmptyAndLetsTheFileSideMove) {
  // X moved first and won on move 9 (D1 to D4 stacked); boards of the main history show
  // the winner as X, so X has as many pieces as O or one fewer on every board.
  Game game;
  play_moves(game, Side::X, {"D1", "A1", "D2", "B1", "D3", "G1", "E1", "F1", "D4"});
  const BoardState& b = game.board;
  for (const GameRecordEntry& e :
       build_game_record(b.move_count, b.board_text_history, b.board_text_swapped_history, b.move_cell_history)) {
    // For cell D4 of move 9, main 8 has four of each mark, while exch 7 turns four X and three O
    // into three X and four O.
    const auto xs = std::count(e.board.begin(), e.board.end(), 'X');
    const auto os = std::count(e.board.begin(), e.board.end(), 'O');
    EXPECT_TRUE(xs == os || xs + 1 == os) << e.board;
    EXPECT_EQ(e.board[static_cast<std::size_t>(*parse_cell_label(e.cell))], '#') << e.board << " " << e.cell;
  }
}

}  // namespace
}  // namespace zantrix
