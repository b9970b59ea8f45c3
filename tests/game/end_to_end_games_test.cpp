// Whole series of computer games through the built program, checked from the game log.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/cell.hpp"
#include "support/program_runner.hpp"

namespace zantrix {
namespace {

struct LoggedMove {
  int game;
  int move;
  char side;
  std::string cell;
};

// The moves of the game log, from lines such as
// " GAMEPLD = 1  :  MOVENUM =  1  :  MOVTYPN = O :  MOVMADE = D1 : (O)SCORE = ...".
std::vector<LoggedMove> logged_moves(const std::string& log) {
  std::vector<LoggedMove> moves;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("GAMEPLD") == std::string::npos) continue;
    LoggedMove m{};
    m.game = std::stoi(line.substr(line.find("GAMEPLD = ") + 10));
    m.move = std::stoi(line.substr(line.find("MOVENUM = ") + 10));
    m.side = line[line.find("MOVTYPN = ") + 10];
    m.cell = line.substr(line.find("MOVMADE = ") + 10, 2);
    moves.push_back(m);
  }
  return moves;
}

bool has_four(const std::array<char, kCells>& cells, char mark) {
  const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  for (int k = 0; k < kCells; ++k)
    for (const auto& step : steps) {
      int run = 0;
      for (int i = 0; i < 4; ++i) {
        const int c = column_of(k) + i * step[0];
        const int r = row_of(k) + i * step[1];
        if (c < 0 || c >= kColumns || r < 1 || r > kRows || cells[static_cast<std::size_t>(cell_index(c, r))] != mark) break;
        ++run;
      }
      if (run == 4) return true;
    }
  return false;
}

// Replays every game of the log: each move legal, sides alternating, and each game ended by
// a four or a full board, and by nothing earlier.
void expect_legal_finished_games(const std::vector<LoggedMove>& moves, int games) {
  std::map<int, std::vector<LoggedMove>> by_game;
  for (const LoggedMove& m : moves) by_game[m.game].push_back(m);
  ASSERT_EQ(static_cast<int>(by_game.size()), games);
  for (const auto& [number, game] : by_game) {
    std::array<char, kCells> cells;
    cells.fill(' ');
    for (std::size_t i = 0; i < game.size(); ++i) {
      const LoggedMove& m = game[i];
      EXPECT_EQ(m.move, static_cast<int>(i) + 1);
      if (i > 0) {
        EXPECT_NE(m.side, game[i - 1].side) << "game " << number;
      }
      const std::optional<int> k = parse_cell_label(m.cell);
      ASSERT_TRUE(k) << m.cell;
      EXPECT_EQ(cells[static_cast<std::size_t>(*k)], ' ') << "game " << number << " move " << m.move;
      if (row_of(*k) > 1) {
        EXPECT_NE(cells[static_cast<std::size_t>(*k - 1)], ' ') << "game " << number << " move " << m.move;
      }
      EXPECT_FALSE(has_four(cells, 'X') || has_four(cells, 'O')) << "game " << number << " went on after a four";
      cells[static_cast<std::size_t>(*k)] = m.side;
    }
    EXPECT_TRUE(has_four(cells, 'X') || has_four(cells, 'O') || game.size() == kCells) << "game " << number;
  }
}

TEST(EndToEndGames, ComputerAndRandomSeriesPlayLegalGamesToTheirEnd) {
  struct Case {
    const char* name;
    std::string input;  // start, games, speed, type, opening mode, then quit and a key
  };
  const Case cases[]{
      {"computer against computer", "\n4\n1\n2\n\nq\nk"},
      {"random against computer, risky openings", "\n4\n1\n3\nr\nq\nk"},
  };
  for (const Case& c : cases) {
    testing_support::Program program;
    const testing_support::RunResult run = program.run(c.input);
    ASSERT_FALSE(run.timed_out) << c.name;
    EXPECT_EQ(run.exit_code, 0) << c.name;
    expect_legal_finished_games(logged_moves(program.program_folder.read("LASTGAMESSAVED.TXT")), 4);
    EXPECT_NE(run.output.find("  GAMES = 4 "), std::string::npos) << c.name;
    EXPECT_NE(run.output.find("Press any key to continue"), std::string::npos) << c.name;
  }
}

// Every line ends with CR LF, the last one included: nothing was torn off.
void expect_whole_lines(const std::string& text, const std::string& name) {
  if (text.empty()) return;
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << name << " at byte " << at;
}

// With the screen gone nobody can answer the question at the end of the series, so the
// program must not play on to it: a million games would outlast any wait.
TEST(EndToEndGames, ALostDisplayStopsAComputerSeriesBetweenTwoSteps) {
  struct Case {
    const char* name;
    testing_support::Action action;
    int exit_code;
  };
  const Case cases[]{
      {"the screen's reader went away", {"THINKING!", 0, true}, 128 + SIGPIPE},
      {"hang-up", {"THINKING!", SIGHUP, false}, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    testing_support::Program program;
    const testing_support::RunResult run = program.run_with("\n1000000\n1\n2\n\n", true, {c.action});
    ASSERT_FALSE(run.timed_out) << c.name;
    EXPECT_EQ(run.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(run.errors, "") << c.name;
    for (const std::string& name : program.program_folder.names())
      if (name != "zantrix") expect_whole_lines(program.program_folder.read(name), name);
  }
}

}  // namespace
}  // namespace zantrix
