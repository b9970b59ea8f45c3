#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/apply_move.hpp"
#include "board/game_reset.hpp"
#include "game/game_state.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {

// A full board in 42 legal moves, X first, on which nobody ever has four.
inline constexpr const char* kDrawnFullBoard =
    "E1 B1 G1 C1 B2 A1 B3 E2 E3 C2 E4 B4 D1 G2 D2 D3 B5 A2 E5 G3 G4 "
    "B6 C3 D4 C4 D5 C5 C6 G5 F1 F2 A3 F3 E6 G6 F4 F5 F6 A4 A5 D6 A6";
// The same game with moves 41 and 42 exchanged: O's D6 fills the board and makes four.
inline constexpr const char* kFullBoardWonByMove42 =
    "E1 B1 G1 C1 B2 A1 B3 E2 E3 C2 E4 B4 D1 G2 D2 D3 B5 A2 E5 G3 G4 "
    "B6 C3 D4 C4 D5 C5 C6 G5 F1 F2 A3 F3 E6 G6 F4 F5 F6 A4 A5 A6 D6";

// A game just started (reset, then board set-up), human O against computer X.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { start_game(); }

  void start_game() {
    reset_game_state(game);
    board_setup(game.board);
    game.flow.game_type = 1;
  }

  void play(const std::string& side, const std::string& cell) {
    game.board.side = side;
    game.board.move_cell = cell;
    apply_move(game, platform);
  }

  void redraw() {
    game.board.side.clear();
    apply_move(game, platform);
  }

  // Plays the blank-separated cells in turn; X moves when an even number of moves is made.
  void play_cells(const std::string& cells) {
    std::istringstream in(cells);
    for (std::string cell; in >> cell;) play(game.board.move_count % 2 == 0 ? "X" : "O", cell);
  }

  Game game;
  FakePlatform platform;
};

}  // namespace zantrix
