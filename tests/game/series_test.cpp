#include "game/series.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "learning/learned_file_names.hpp"
#include "logs/log_writer.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

// Runs the whole program on scripted entries until it ends (or the script runs out).
struct Session {
  explicit Session(std::vector<std::string> entries) {
    for (auto& e : entries) platform.entries.push_back(std::move(e));
  }
  void run() {
    try {
      main_program(game, platform);
    } catch (const ProgramExit&) {
    }
  }
  // The screens shown, split at every clear.
  std::vector<std::string> screens() const {
    std::vector<std::string> out;
    std::string current;
    for (char c : platform.transcript) {
      if (c == '\f') {
        out.push_back(current);
        current.clear();
      } else {
        current += c;
      }
    }
    out.push_back(current);
    return out;
  }
  Game game;
  FakePlatform platform;
};

TEST(GameFlow, BannerAndStartPromptStandOnTheirRows) {
  Session s({});
  s.run();
  const ScreenGrid& screen = s.platform.screen;
  const std::string rule = "QJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJ";
  EXPECT_EQ(screen.row_trimmed(3), std::string(10, ' ') + rule);
  EXPECT_EQ(screen.row_trimmed(6), std::string(9, ' ') + "             { THE Veltro ZANTRIX PROGRAM V(7X6) }");
  EXPECT_EQ(screen.row_text(6).find('{'), 22u);  // column 23
  EXPECT_EQ(screen.row_trimmed(21), std::string(9, ' ') + "   Enjoy this Milestone of a program... Orlind :)");
  EXPECT_EQ(screen.row_trimmed(24), std::string(10, ' ') + rule);
  EXPECT_EQ(screen.row_trimmed(25), "");
  EXPECT_EQ(screen.row_text(26).substr(0, 35), " PRESS (ENTER) TO START PROGRAM! ? ");
}

TEST(GameFlow, GamesAndSpeedAreAskedAgainUntilUsable) {
  // 0 games, then -3 games, then 2; speed -1, then Enter alone.
  Session s({"", "0", "-3", "2", "-1", ""});
  s.run();
  EXPECT_EQ(s.game.series.games_left, 2);
  EXPECT_EQ(s.game.series.play_speed, 123456789);
  int games_questions = 0;
  int speed_questions = 0;
  for (const std::string& screen : s.screens()) {
    games_questions += screen.rfind("\n\n ENTER HOW MANY GAMES TO PLAY ? ", 0) == 0;
    speed_questions += screen.rfind("\n\n ENTER THE PLAY SPEED (ENTER) = DEFAULT 123456789 ? ", 0) == 0;
  }
  EXPECT_EQ(games_questions, 3);
  EXPECT_EQ(speed_questions, 2);
}

TEST(GameFlow, ZeroPlaySpeedMeansTheDefault) {
  Session s({"", "1", "0"});
  s.run();
  EXPECT_EQ(s.game.series.play_speed, 123456789);
}

std::string frame_line() {
  std::string line(80, '#');
  line.front() = line.back() = ' ';
  return line;
}

TEST(GameFlow, MenuScreenAndUnacceptedGameTypes) {
  Session s({"", "1", "1", "0", "5", "-1", ""});
  s.run();
  const ScreenGrid& screen = s.platform.screen;
  EXPECT_EQ(screen.row_text(3), frame_line());
  EXPECT_EQ(screen.row_trimmed(6), "                               <( THE ENGINE ROOM )>");
  EXPECT_EQ(screen.row_text(9).substr(0, 75),
            "           HUMAN(O) V QJCOMPAI(X) = 1    :   QJCOMPAI(O) V QJCOMPAI(X) = 2 ");
  EXPECT_EQ(screen.row_text(11).substr(0, 69), "           RANDOM(O) V QJCOMPAI(X) = 3   :   HUMAN(O) V HUMAN(X) = 4 ");
  EXPECT_EQ(screen.row_text(14), frame_line());
  EXPECT_EQ(screen.row_text(16).substr(0, 51), "                          ENTER THE GAME TYPE... ? ");
  int menus = 0;
  for (const std::string& shown : s.screens()) menus += shown.find("<( THE ENGINE ROOM )>") != std::string::npos;
  EXPECT_EQ(menus, 5);  // the first, then again after 0, 5, -1 and the empty answer
}

// Moves for human X (first) and human O: X wins in column A with move 7.
const std::vector<std::string> kQuickXWin{"A1", "B1", "a2", "B2", "A3", "B3", "A4"};

std::vector<std::string> human_series(int games, const std::vector<std::vector<std::string>>& game_moves,
                                      std::string first) {
  std::vector<std::string> entries{"", std::to_string(games), "1", "4", first};
  for (const auto& moves : game_moves) entries.insert(entries.end(), moves.begin(), moves.end());
  return entries;
}

TEST(GameFlow, HumanSeriesCountsResultsAndShowsTheSummary) {
  // Game 1: X first, X wins in column A. Game 2: O first (the other side of game 1's
  // first mover); O wins in column A.
  const std::vector<std::string> game2{"A1", "B1", "A2", "B2", "A3", "B3", "A4"};
  auto entries = human_series(2, {kQuickXWin, game2}, "x");
  entries.push_back("Q");
  entries.push_back("any key");
  Session s(entries);
  s.run();
  EXPECT_EQ(s.game.series.wins[Side::X], 1);
  EXPECT_EQ(s.game.series.wins[Side::O], 1);
  EXPECT_EQ(s.game.series.games_played, 2);
  const ScreenGrid& screen = s.platform.screen;
  // Board of the last game on lines 1 to 20, then the summary.
  EXPECT_EQ(screen.row_trimmed(21), "          WINS(O) = 1   WINS(X) = 1   DRAWS = 0   GAMES = 2");
  EXPECT_EQ(screen.row_trimmed(22),
            "          LAST MOVE = (A4O07)  LAST RESULT = (O)WIN!  LEARN(TT) = 18");  // 9 records per 7-move win
  EXPECT_EQ(screen.row_text(23).substr(0, 58), "          PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ? Q");
  EXPECT_EQ(screen.row_trimmed(30), "Press any key to continue");
}

// Links under all four game files' names: the games play as usual, nothing is written, and
// the operator hears of each file once in every series, however often the game uses it.
TEST(GameFlow, ALinkUnderAGameFileIsReportedOncePerSeries) {
  const std::vector<std::string> game2{"A1", "B1", "A2", "B2", "A3", "B3", "A4"};
  auto entries = human_series(2, {kQuickXWin, game2}, "x");
  entries.push_back("");  // a new series
  const auto second = human_series(1, {kQuickXWin}, "x");
  entries.insert(entries.end(), second.begin(), second.end());
  entries.insert(entries.end(), {"Q", "any key"});
  Session s(entries);
  const std::set<std::string> names{kGameLogName, kBoardLogName, kLearnedFileX, kLearnedFileO};
  s.platform.file_store.links = names;
  s.run();
  EXPECT_EQ(s.platform.restarts, 1);
  EXPECT_EQ(s.game.series.games_played, 1);
  EXPECT_EQ(s.game.series.wins[Side::X], 1);
  EXPECT_EQ(s.platform.screen.row_trimmed(30), "Press any key to continue");
  EXPECT_TRUE(s.platform.file_store.files.empty());
  std::map<std::string, int> reports;
  for (const std::string& problem : s.platform.problems)
    for (const std::string& name : names)
      if (problem == name + " is a symbolic link, which the game never follows; the game goes on without it.")
        ++reports[name];
  EXPECT_EQ(reports, (std::map<std::string, int>{
                         {kGameLogName, 2}, {kBoardLogName, 2}, {kLearnedFileX, 2}, {kLearnedFileO, 2}}));
  EXPECT_EQ(s.platform.problems.size(), 8u);
}

TEST(GameFlow, RefusedEntriesRedrawAndAskAgain) {
  auto entries = human_series(1, {{"D1", "d1", "D3", " D2", "1D", "H1", "", "d2"}}, "X");
  Session s(entries);
  s.run();
  EXPECT_EQ(s.game.board.move_count(), 2);
  EXPECT_EQ(s.game.board.owner(*Cell::parse("D2")), Side::O);
  // The prompt after a refusal stands under a freshly drawn board, with the status prefix.
  const std::vector<std::string> screens = s.screens();
  const std::string& last = screens.back();
  EXPECT_NE(last.find("  LAST MOVE = (D2O02) HUMAN(X) MOVE! ENTER (A-G) & (1-6) FOR YOUR MOVE ? "), std::string::npos);
  int refusals = 0;
  for (const std::string& shown : screens)
    refusals +=
        shown.find("  LAST MOVE = (D1X01) HUMAN(O) MOVE! ENTER (A-G) & (1-6) FOR YOUR MOVE ? ") != std::string::npos;
  EXPECT_EQ(refusals, 7);  // the first question, then again after d1, D3, " D2", 1D, H1 and ""
}

TEST(GameFlow, NewSeriesStartsAfreshWithCountersAtZero) {
  auto entries = human_series(1, {kQuickXWin}, "X");
  entries.push_back("");  // any answer but Q or q
  entries.insert(entries.end(), {"", "3", "7"});
  Session s(entries);
  s.run();
  EXPECT_EQ(s.platform.restarts, 1);
  EXPECT_EQ(s.game.series.games_left, 3);
  EXPECT_EQ(s.game.series.play_speed, 7);
  EXPECT_EQ(s.game.series.wins[Side::X], 0);
  EXPECT_EQ(s.game.series.games_played, 0);
  EXPECT_FALSE(s.game.series.game_type.has_value());
  // The menu comes back for the first game of the new series.
  EXPECT_NE(s.screens().back().find("<( THE ENGINE ROOM )>"), std::string::npos);
}

// Plays each series step by step: every turn that moves puts its own mark on a cell that was
// empty and playable before it, and every game ends.
TEST(GameFlow, ComputerGamesEndWithLegalMovesInEveryType) {
  struct Case {
    std::string type;
    std::string mode;
  };
  for (const Case& c : std::vector<Case>{{"2", ""}, {"2", "r"}, {"3", ""}, {"3", "R"}}) {
    Session s({"", "4", "1", c.type, c.mode, "Q", "key"});
    series_start(s.game, s.platform);
    int moves = 0;
    for (Step step = Step::game_start; step != Step::series_end;) {
      const Step turn = step;
      const Board before = s.game.board;
      step = run_step(step, s.game, s.platform);
      const Board& after = s.game.board;
      if (after.move_count() != before.move_count() + 1) continue;  // this step made no move
      ++moves;
      const Side mover = turn == Step::x_turn ? Side::X : Side::O;
      ASSERT_TRUE(turn == Step::x_turn || turn == Step::o_turn) << c.type;
      const Cell cell = *after.last_move();
      EXPECT_TRUE(before.is_legal(cell)) << c.type << " " << cell.label();
      EXPECT_EQ(after.last_mover(), mover) << c.type;
    }
    EXPECT_GE(moves, 4 * 7) << c.type;
    EXPECT_THROW(series_end(s.game, s.platform), ProgramExit);
    EXPECT_EQ(s.game.series.games_played, 4) << c.type;
    EXPECT_EQ(s.game.series.wins[Side::X] + s.game.series.wins[Side::O] + s.game.series.draws, 4);
    EXPECT_EQ(s.platform.screen.row_trimmed(30), "Press any key to continue");
  }
}

// The steps of a series taken one at a time, in a game at play speed 1.
class SeriesSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    game.series.play_speed = 1;
    reset_for_new_game(game);
  }
  Game game;
  FakePlatform platform;
};

TEST_F(SeriesSteps, SecondGameDispatchDrawsOnceAndHandsOverToNextFirstMover) {
  game.series.game_type = GameType::computer_vs_computer;
  game.series.next_first_mover = Side::O;
  EXPECT_EQ(game_start(game, platform), Step::o_turn);
  EXPECT_EQ(platform.transcript.substr(0, 2), "\f\f");  // game start clear, then the drawing
  EXPECT_EQ(std::count(platform.transcript.begin(), platform.transcript.end(), '\f'), 2);
  game.series.game_type.reset();
  EXPECT_EQ(game_start(game, platform), Step::first_game_menu);
}

TEST_F(SeriesSteps, GameEndCountsTheResult) {
  game.series.games_left = 2;
  game.result = GameResult{Side::O};
  EXPECT_EQ(game_end(game, platform), Step::game_start);
  EXPECT_EQ(game.series.wins[Side::O], 1);
  EXPECT_EQ(game.series.draws, 0);
  EXPECT_EQ(result_text(game.series.last_result), "(O)WIN!");
  game.result = GameResult{};
  EXPECT_EQ(game_end(game, platform), Step::series_end);
  EXPECT_EQ(game.series.draws, 1);
  EXPECT_EQ(result_text(game.series.last_result), "DRAW!");
  EXPECT_EQ(game.series.games_played, 2);
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

TEST(GameFlow, SecondInterruptEndsTheSeriesBetweenSteps) {
  Session s({"", "3", "1", "2", ""});
  s.platform.halt = true;  // already asked twice before the first game starts
  s.run();
  EXPECT_EQ(s.game.board.move_count(), 0);
  EXPECT_EQ(s.game.series.games_played, 0);
}

}  // namespace
}  // namespace zantrix
