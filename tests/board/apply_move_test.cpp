/*
 * Checks what apply_move leaves in the game state, on the fake screen and in the files after
 * ordinary moves, faulty moves, redraws and calls past move 42. Each test drives it through the
 * fixture: play() sets side and cell before the call, and play_cells() takes the side from the
 * parity of move_count. Tests that loop over whole games call start_game() for each round, since
 * SetUp() does so only once per test. Cell tables run up each column in turn, six cells apiece, so
 * A1 is 0 and D1 is 18.
 */
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_fixture.hpp"

namespace zantrix {
namespace {

// The parse result is dereferenced untested, so the label has to name a real cell.
std::size_t at(const char* label) { return static_cast<std::size_t>(*parse_cell_label(label)); }

// Row 1 playable, plus the listed cells.
std::array<char, kCells> playable_with(std::initializer_list<const char*> open) {
  // A blank marks an open cell and '#' a closed one. The loop writes every entry, so none of the
  // initial zero bytes reaches a comparison.
  std::array<char, kCells> p{};
  for (int k = 0; k < kCells; ++k) p[static_cast<std::size_t>(k)] = row_of(k) == 1 ? ' ' : '#';
  for (const char* label : open) p[at(label)] = ' ';
  return p;
}

using MoveTest = BoardTest;

TEST_F(MoveTest, FirstMoveXInD1) {
  play("X", "D1");
  const BoardState& b = game.board;
  // 18 cells come before D1 and 42 - 18 - 1 = 23 after it.
  const std::string text = std::string(18, '#') + "X" + std::string(23, '#');
  const std::string swapped = std::string(18, '#') + "O" + std::string(23, '#');

  for (std::size_t k = 0; k < kCells; ++k) {
    EXPECT_EQ(b.board_cell[k], k == 18 ? 'X' : ' ') << k;
    EXPECT_EQ(b.cell_move_number[k], k == 18 ? "01" : "  ") << k;
  }
  EXPECT_EQ(b.move_count, 1);
  EXPECT_EQ(b.move_number_text, "01");
  EXPECT_EQ(b.last_move_cell, "D1");
  EXPECT_EQ(b.last_move_side, "X");
  EXPECT_EQ(b.other_side, "O");
  EXPECT_EQ(b.next_first_mover, "O");
  EXPECT_EQ(b.board_text, text);
  EXPECT_EQ(b.board_text_swapped, swapped);
  EXPECT_EQ(b.board_text_history[0], text);
  EXPECT_EQ(b.board_text_swapped_history[0], swapped);
  EXPECT_EQ(b.move_cell_history[0], "D1");
  // Slots of moves not yet made hold empty texts, but "#" in the cell history.
  for (std::size_t m = 1; m < kMoves; ++m) {
    EXPECT_EQ(b.board_text_history[m], "") << m;
    EXPECT_EQ(b.board_text_swapped_history[m], "") << m;
    EXPECT_EQ(b.move_cell_history[m], "#") << m;
  }
  EXPECT_EQ(b.playable, playable_with({"D2"}));
  EXPECT_EQ(b.window_text[15], "X   ");  // the lines of four were rebuilt
  EXPECT_EQ(b.x_has_four, 0);
  EXPECT_EQ(b.o_has_four, 0);
  EXPECT_EQ(b.board_full, 0);
}

TEST_F(MoveTest, MoveDoneFlagFollowsGameTypeAndSide) {
  using Flag = std::int16_t BoardState::*;
  struct Case {
    std::int16_t game_type;
    const char* side;
    Flag flag;
  };
  const std::vector<Case> cases{
      {1, "X", &BoardState::computer_x_moved}, {1, "O", &BoardState::human_o_moved},
      {2, "X", &BoardState::computer_x_moved}, {2, "O", &BoardState::computer_o_moved},
      {3, "X", &BoardState::computer_x_moved}, {3, "O", &BoardState::random_o_moved},
      {4, "X", &BoardState::human_x_moved},    {4, "O", &BoardState::human_o_moved},
  };
  const std::array<Flag, 5> all{&BoardState::human_x_moved, &BoardState::human_o_moved, &BoardState::computer_x_moved,
                                &BoardState::computer_o_moved, &BoardState::random_o_moved};
  for (const Case& c : cases) {
    start_game();
    // Has to follow start_game(), which sets the type back to 1.
    game.flow.game_type = c.game_type;
    play(c.side, "D1");
    // Going through all five flags also catches a move that sets a second flag besides the
    // expected one.
    for (Flag f : all) EXPECT_EQ(game.board.*f, f == c.flag ? 1 : 0) << "type " << c.game_type << " side " << c.side;
  }
}

TEST_F(MoveTest, FirstMoveByOAndLaterMovesLeaveNextFirstMoverAlone) {
  play("O", "C1");
  EXPECT_EQ(game.board.next_first_mover, "X");
  EXPECT_EQ(game.board.board_text[at("C1")], 'O');
  EXPECT_EQ(game.board.board_text_swapped[at("C1")], 'X');
  play("X", "D1");
  // Were the field set on every move, X's move would have turned it to "O"; only the opening move
  // may set it.
  EXPECT_EQ(game.board.next_first_mover, "X");
  EXPECT_EQ(game.board.board_text_swapped[at("D1")], 'O');
  EXPECT_EQ(game.board.board_text_swapped[at("C1")], 'X');
}

TEST_F(MoveTest, MoveNumbersNineAndTenHaveTwoDigits) {
  // Column A takes moves 1 to 6, so B3 is move 9, by X, and B4 is move 10, by O.
  play_cells("A1 A2 A3 A4 A5 A6 B1 B2 B3");
  EXPECT_EQ(game.board.move_number_text, "09");
  EXPECT_EQ(game.board.cell_move_number[at("B3")], "09");
  EXPECT_EQ(platform.screen.row_text(12).substr(23, 3), "X09");  // row 3, column B
  play_cells("B4");
  EXPECT_EQ(game.board.move_number_text, "10");
  EXPECT_EQ(game.board.cell_move_number[at("B4")], "10");
  EXPECT_EQ(game.board.cell_move_number[at("B3")], "09");
  EXPECT_EQ(platform.screen.row_text(9).substr(23, 3), "O10");  // row 4, column B
}

TEST_F(MoveTest, PieceInRowSixOpensNothing) {
  // Column G is the last one, so opening "the cell above" G6 would run past the table.
  play_cells("G1 G2 G3 G4 G5 G6");
  // Filled cells keep their open mark in this table, so it does not tell by itself whether a move
  // is legal; the is_legal checks below cover that.
  EXPECT_EQ(game.board.playable, playable_with({"G2", "G3", "G4", "G5", "G6"}));
  EXPECT_EQ(game.board.board_text_cell[0], '#');
  EXPECT_EQ(game.board.board_text, std::string(36, '#') + "XOXOXO");
  for (int row = 1; row <= kRows; ++row) EXPECT_FALSE(game.board.is_legal(cell_index(6, row))) << row;
}

TEST_F(MoveTest, FourInARowSetsTheFlagAtTheCompletingMove) {
  struct Case {
    const char* what;
    const char* moves;  // X first; the last move completes the four
    char winner;
  };
  const std::vector<Case> cases{
      {"column", "A1 B1 A2 B2 A3 B3 A4", 'X'},
      {"row", "A1 A2 B1 B2 C1 C2 D1", 'X'},
      {"rising to the right", "A1 B1 B2 C1 D1 C2 C3 D2 E1 D3 D4", 'X'},
      {"rising to the left", "D1 C1 C2 B1 A1 B2 B3 A2 G1 A3 A4", 'X'},
      {"column of O", "G1 A1 G2 A2 F1 A3 G3 A4", 'O'},
  };
  for (const Case& c : cases) {
    start_game();
    std::string moves = c.moves;
    // The last label is split off so that the flags can be read just before and just after it: in
    // the first case six moves go ahead and A4 is X's seventh.
    const std::string last = moves.substr(moves.rfind(' ') + 1);
    play_cells(moves.substr(0, moves.rfind(' ')));
    EXPECT_EQ(game.board.x_has_four, 0) << c.what;
    EXPECT_EQ(game.board.o_has_four, 0) << c.what;
    play_cells(last);
    EXPECT_EQ(game.board.x_has_four, c.winner == 'X' ? 1 : 0) << c.what;
    EXPECT_EQ(game.board.o_has_four, c.winner == 'O' ? 1 : 0) << c.what;
  }
}

TEST_F(MoveTest, OnlyTheFortySecondMoveFillsTheBoard) {
  std::istringstream in(kDrawnFullBoard);
  for (std::string cell; in >> cell;) {
    // Read ahead of every move, so 41 stones must still count as not full. Feeding single labels
    // keeps the sides alternating, because play_cells() looks at move_count.
    EXPECT_EQ(game.board.board_full, 0) << game.board.move_count;
    play_cells(cell);
  }
  EXPECT_EQ(game.board.move_count, 42);
  EXPECT_EQ(game.board.move_number_text, "42");
  EXPECT_EQ(game.board.board_full, 1);
  EXPECT_EQ(game.board.x_has_four, 0);
  EXPECT_EQ(game.board.o_has_four, 0);
}

// Move 42 is even and therefore O's. The win and the full board must both be reported, neither
// hiding the other.
TEST_F(MoveTest, FortySecondMoveThatWinsSetsBothFlags) {
  const std::string moves = kFullBoardWonByMove42;
  play_cells(moves.substr(0, moves.rfind(' ')));
  EXPECT_EQ(game.board.o_has_four, 0);
  EXPECT_EQ(game.board.board_full, 0);
  play_cells("D6");
  EXPECT_EQ(game.board.o_has_four, 1);
  EXPECT_EQ(game.board.x_has_four, 0);
  EXPECT_EQ(game.board.board_full, 1);
  EXPECT_EQ(game.board.human_o_moved, 1);
}

TEST_F(MoveTest, RedrawChangesNoVariable) {
  // Right after the game start the lines of four are still empty; after moves the last
  // move's picture is on the screen.
  for (const char* moves : {"", "D1 C1 D2"}) {
    start_game();
    play_cells(moves);
    std::vector<std::string> picture;
    for (int r = 1; r <= 20; ++r) picture.emplace_back(platform.screen.row_text(r));
    game.board.move_cell = "E1";  // not read by a redraw
    // An empty side is what makes the call a redraw instead of a move.
    game.board.side.clear();
    // Copied after the two edits above, so that any difference found later comes from apply_move
    // alone.
    const Game before = game;
    const auto files_before = platform.file_store.files;

    apply_move(game, platform);

    EXPECT_TRUE(game == before) << '"' << moves << '"';
    EXPECT_EQ(platform.file_store.files, files_before);  // no log line either
    // start_game() does not touch the platform, so without a move there is no picture of this game
    // to compare with.
    if (*moves == '\0') continue;
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(platform.screen.row_text(r), picture[static_cast<std::size_t>(r - 1)]) << r;
  }
}

// A move on a cell that names no empty cell is a caller fault: nothing is placed or
// numbered, yet the move is counted and everything after the count still happens.
TEST_F(MoveTest, CellNamingNoEmptyCellCountsButPlacesNothing) {
  // D1 is already taken; the others miss a valid label by being empty or blank, by case, by
  // column, by row or by a trailing blank.
  for (const char* cell : {"D1", "", " ", "d1", "H1", "D0", "D7", "D1 "}) {
    start_game();
    play("X", "D1");
    const BoardState before = game.board;
    play("O", cell);
    const BoardState& b = game.board;
    EXPECT_EQ(b.board_cell, before.board_cell) << '"' << cell << '"';
    EXPECT_EQ(b.cell_move_number, before.cell_move_number) << '"' << cell << '"';
    EXPECT_EQ(b.board_text, before.board_text) << '"' << cell << '"';
    EXPECT_EQ(b.playable, before.playable) << '"' << cell << '"';
    EXPECT_EQ(b.move_count, 2) << '"' << cell << '"';
    EXPECT_EQ(b.move_number_text, "02") << '"' << cell << '"';
    EXPECT_EQ(b.last_move_cell, cell);
    EXPECT_EQ(b.last_move_side, "O");
    // The second history slot is filled although nothing was placed, so it repeats the text after
    // move 1.
    EXPECT_EQ(b.board_text_history[1], before.board_text) << '"' << cell << '"';
    EXPECT_EQ(b.move_cell_history[1], cell);
    EXPECT_EQ(b.human_o_moved, 1) << '"' << cell << '"';
  }
}

// Being empty is enough for a cell to take a mark; support from below is not checked. The cell
// above opens as usual, while the skipped one stays closed.
TEST_F(MoveTest, EmptyCellNotYetPlayableStillTakesTheMark) {
  play("X", "D3");
  EXPECT_EQ(game.board.board_cell[at("D3")], 'X');
  EXPECT_EQ(game.board.cell_move_number[at("D3")], "01");
  EXPECT_EQ(game.board.board_text[at("D3")], 'X');
  EXPECT_EQ(game.board.playable, playable_with({"D4"}));  // D2 stays closed
}

TEST_F(MoveTest, CallAfterFortyTwoMovesKeepsTheFinishedGame) {
  play_cells(kFullBoardWonByMove42);
  const BoardState finished = game.board;
  // On a full board A1 and D4 are taken and "" names no cell. None of the three calls may be
  // counted, or the count would pass 42 and the histories would change.
  play("X", "A1");
  play("O", "");
  play("X", "D4");
  const BoardState& b = game.board;
  EXPECT_EQ(b.move_count, 42);
  EXPECT_EQ(b.board_text_history, finished.board_text_history);
  EXPECT_EQ(b.board_text_swapped_history, finished.board_text_swapped_history);
  EXPECT_EQ(b.move_cell_history, finished.move_cell_history);
  EXPECT_EQ(b.board_cell, finished.board_cell);
  EXPECT_EQ(b.window_text, finished.window_text);
}

}  // namespace
}  // namespace zantrix
