// What decides the computer's move: the opening lists at its first move, then the scorers,
// among them the built-in table and the learned records.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/computer_choice.hpp"
#include "game/game_state.hpp"
#include "game/opening_mode.hpp"
#include "game/turns.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

struct Position {
  Side first;         // who made the first of `moves`
  std::string moves;  // cells, space-separated, the sides taking turns
  OpeningMode mode;
  std::map<std::string, std::string> files;  // learned files present, by name
};

// The cell the computer picks, as the side to move after the position's moves, on a fresh
// platform whose clock stands at `clock`. The one place that knows how a position is set up.
std::string computer_reply(const Position& position, double clock) {
  Game game;
  FakePlatform platform;
  platform.clock = clock;
  platform.file_store.files = position.files;
  game.series.game_type = GameType::computer_vs_computer;
  game.series.opening_mode = position.mode;
  reset_for_new_game(game);
  Side side = position.first;
  std::istringstream cells(position.moves);
  for (std::string cell; cells >> cell; side = other(side)) play_move(game, platform, *Cell::parse(cell), side);
  computer_turn(game, platform, side);
  return game.board.last_move()->label();
}

// Times of day spread over the day: wherever the random draws take part, they differ.
std::vector<double> clocks() {
  std::vector<double> out;
  for (int i = 0; i < 12; ++i) out.push_back(1000.0 + i * 6037.3);
  return out;
}

// A time of day at which the first random draw of 1..n on a fresh platform gives `pick`.
double clock_drawing(int pick, int n) {
  for (int tick = 0;; ++tick) {
    FakePlatform probe;
    probe.clock = tick / 18.2;
    if (random_choice(probe, n) == pick) return probe.clock;
  }
}

// Each list in its order: the n-th draw gives the n-th cell. A second-row cell is drawn
// once the opponent's first move lies below it.
TEST(ComputerTurn, OpeningListsHoldTheirCellsInOrder) {
  const struct {
    OpeningMode mode;
    std::vector<std::string> cells;
  } lists[]{
      {OpeningMode::match, {"C1", "D1", "E1", "C2", "D2", "E2"}},
      {OpeningMode::risky, {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "A2", "B2", "C2", "D2", "E2", "F2", "G2"}},
  };
  for (const auto& list : lists) {
    const int n = static_cast<int>(list.cells.size());
    for (int pick = 1; pick <= n; ++pick) {
      const std::string& cell = list.cells[static_cast<std::size_t>(pick - 1)];
      const std::string below = cell[1] == '2' ? std::string{cell[0], '1'} : "";
      const Position position{Side::O, below, list.mode, {}};
      EXPECT_EQ(computer_reply(position, clock_drawing(pick, n)), cell)
          << "mode " << static_cast<int>(list.mode) << " draw " << pick;
    }
  }
}

// From its second move on the computer scores the board: on these positions the scorers pick
// a cell that neither opening list holds, at every time of day.
TEST(ComputerTurn, SecondMoveIsScoredNotDrawn) {
  const struct {
    Position position;
    const char* scored;
  } cases[]{
      {{Side::X, "D1 F1", OpeningMode::match, {}}, "F2"},  // the computer moved first
      {{Side::X, "A1 A2", OpeningMode::risky, {}}, "A3"},
      {{Side::O, "D1 C1 D2", OpeningMode::match, {}}, "D3"},  // the computer moved second
      {{Side::O, "D1 C1 D2", OpeningMode::risky, {}}, "D3"},
  };
  for (const auto& c : cases)
    for (double clock : clocks())
      EXPECT_EQ(computer_reply(c.position, clock), c.scored)
          << c.position.moves << " mode " << static_cast<int>(c.position.mode) << " at " << clock;
}

// On these boards the built-in table's weights (D4 702 and B2 247 on the first; C1 165, E1
// 113 on the last) settle the move; without them the choice would vary with the time of day.
TEST(ComputerTurn, BuiltinTableDecidesTheMove) {
  const struct {
    Position position;
    const char* decided;
  } cases[]{
      {{Side::O, "B1 A1 C1 E1 D1 D2 C2 C3 D3", OpeningMode::match, {}}, "D4"},  // the computer plays X
      {{Side::X, "B1 A1 C1 E1 D1 D2 C2 C3 D3", OpeningMode::match, {}}, "D4"},  // the computer plays O
      {{Side::X, "D1 D2", OpeningMode::match, {}}, "C1"},
  };
  for (const auto& c : cases)
    for (double clock : clocks())
      EXPECT_EQ(computer_reply(c.position, clock), c.decided) << c.position.moves << " at " << clock;
}

// One learned record of the board after D1 and D2 puts 500 on G1, more than the scorers give
// any cell there (the table's C1 at most): the computer plays G1, but only from its own
// side's file.
TEST(ComputerTurn, LearnedRecordDecidesTheMove) {
  const auto record = [](const std::string& board) { return "\"" + board + "\",\"G1\",500,1\r\n"; };
  const std::string x_first = "##################XO######################";  // X D1, O D2
  const std::string o_first = "##################OX######################";  // O D1, X D2
  const struct {
    const char* name;
    Position position;
    const char* decided;
  } cases[]{
      {"X reads its file", {Side::X, "D1 D2", OpeningMode::match, {{"ZNTRXB7X6DATA1.TXT", record(x_first)}}}, "G1"},
      {"O reads its file", {Side::O, "D1 D2", OpeningMode::match, {{"ZNTRXB7X6DATA2.TXT", record(o_first)}}}, "G1"},
      {"O ignores X's file", {Side::O, "D1 D2", OpeningMode::match, {{"ZNTRXB7X6DATA1.TXT", record(o_first)}}}, "C1"},
  };
  for (const auto& c : cases)
    for (double clock : clocks()) EXPECT_EQ(computer_reply(c.position, clock), c.decided) << c.name << " at " << clock;
}

}  // namespace
}  // namespace zantrix
