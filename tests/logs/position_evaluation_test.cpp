#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/game_reset.hpp"
#include "board/windows.hpp"
#include "game/game_state.hpp"
#include "logs/position_evaluation.hpp"

namespace zantrix {
namespace {

std::vector<int> cells(const std::string& labels) {
  std::vector<int> out;
  std::istringstream in(labels);
  for (std::string label; in >> label;) out.push_back(*parse_cell_label(label));
  return out;
}

// A position told from the evaluated side's view: "own" pieces carry its mark.
struct EvaluationCase {
  std::string own;
  std::string foe;
  std::string flagged;  // the evaluated side's "N" cells
  double total;         // including the 1 that log_move starts from
};

double evaluate(const EvaluationCase& c, Side side, bool flag_the_foe_everywhere) {
  Game game;
  reset_game_state(game);
  board_setup(game.board);
  for (int k : cells(c.own)) game.board.board_cell[static_cast<std::size_t>(k)] = mark_of(side);
  for (int k : cells(c.foe)) game.board.board_cell[static_cast<std::size_t>(k)] = mark_of(other(side));
  for (int k : cells(c.flagged)) game.tables.avoid_flag[side][static_cast<std::size_t>(k)] = true;
  if (flag_the_foe_everywhere) game.tables.avoid_flag[other(side)].fill(true);
  game.logs.position_total[side] = 1.0;
  game.logs.position_total[other(side)] = 1.0;
  evaluate_position(game, side);
  EXPECT_EQ(game.logs.position_total[other(side)], 1.0) << "only the evaluated side's total grows";
  return game.logs.position_total[side];
}

// Every worked example of both sides' evaluation. Each is run for X and for O with the marks
// exchanged, and once more with every avoid flag of the other side set, which must change
// nothing: a side reads only its own flags.
TEST(PositionEvaluation, WorkedExamplesForBothSides) {
  const std::vector<EvaluationCase> cases{
      {"", "", "", 1},
      {"D1", "", "", 81},
      // A vertical two pays A3 and A4, although A4 cannot be played yet.
      {"A1 A2", "G1", "", 261},
      {"A1 A2", "G1", "A4", 151},
      {"E1 E2 E3", "D1 D2", "", 711},
      {"D1 D2", "E1 E2 E3", "", 381},
      {"E1 E2 E3", "D1 D2", "E4", 291},
      {"C1 D1", "C2", "", 801},
      {"C2", "C1 D1", "", 61},
      {"C1 D1", "C2", "B1", 581},
      {"C1 D1", "D2", "", 801},
      {"C1 D1 E1", "C2 D2", "", 1261},
      {"C1 D1 E1", "D2 E2", "", 1261},
      {"C1 D1 E1", "D2 E2", "B1", 841},
      {"C1 D1 E1", "D2 E2", "F1", 841},
      {"C1 D1 E1", "D2 E2", "D1", 1261},  // a flag on a filled cell changes nothing
      {"D1 D2 D3", "C1 E1", "", 771},
      // A blank cell up in the air: G4 is paid though G1 to G3 are empty.
      {"D1 E2 F3", "E1 F1 F2", "", 491},
      {"D1 E2 F3", "E1 F1 F2", "G4", 181},
      {"E1 F1 F2", "D1 E2 F3", "", 141},
      {"G1 G2 G3", "A1 B1 G4", "", 61},
      {"A2 B2 C2 E1 F1", "A1 B1 C1 A3 B3", "", 971},
      {"A2 B2 C2 E1 F1", "A1 B1 C1 A3 B3", "D1", 861},
      // A window with a piece of the other side pays nothing, even with three of the mark.
      {"C1 D1", "D2 F1", "", 581},
      // Four of the mark, as after a winning move, pays nothing.
      {"A1 B1 C1 D1", "A2 B2 C2", "", 731},
  };
  for (const EvaluationCase& c : cases) {
    for (Side side : {Side::X, Side::O}) {
      const std::string label = std::string{mark_of(side)} + " own " + c.own + " / foe " + c.foe + " / N " + c.flagged;
      EXPECT_EQ(evaluate(c, side, false), c.total) << label;
      EXPECT_EQ(evaluate(c, side, true), c.total) << label << " / every foe flag set";
    }
  }
}

TEST(PositionEvaluation, RebuildsTheWindowsFromTheBoardAndAddsToTheTotal) {
  Game game;
  reset_game_state(game);
  board_setup(game.board);
  game.board.board_cell[static_cast<std::size_t>(*parse_cell_label("C1"))] = 'X';
  game.board.board_cell[static_cast<std::size_t>(*parse_cell_label("D1"))] = 'X';
  // Stale texts, as if the windows had not been rebuilt since an earlier board.
  for (const Window& window : board_windows()) game.board.window_text[static_cast<std::size_t>(window.slot)] = "XXX ";
  game.logs.position_total[Side::X] = 1000.0;
  evaluate_position(game, Side::X);
  EXPECT_EQ(game.logs.position_total[Side::X], 1800.0);
  EXPECT_EQ(game.board.window_text[40], "  XX");  // A1 B1 C1 D1
}

}  // namespace
}  // namespace zantrix
