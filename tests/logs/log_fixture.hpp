#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.hpp"
#include "game/turns.hpp"
#include "logs/log_files.hpp"
#include "support/boards.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {

// A game where no computer plays, so every avoid flag stays clear, on the in-memory
// platform; moves are made as the turns make them.
class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override { start_game(); }

  void start_game() { reset_for_new_game(game); }

  // Makes moves such as "OD1 XE1".
  static void play_on(Game& target, Platform& on, const std::string& moves) {
    std::istringstream in(moves);
    for (std::string move; in >> move;)
      play_move(target, on, testing_support::cell(move.substr(1)), move[0] == 'X' ? Side::X : Side::O);
  }
  void play(const std::string& moves) { play_on(game, platform, moves); }

  // The game end's log writes, after the result has been counted.
  void end_game() {
    ++game.series.games_played;
    log_final_board(game_files(platform), game.series.games_played, game.board);
    log_game_separator(game_files(platform));
    log_board_separator(game_files(platform));
  }

  std::string& file(const char* name) { return platform.file_store.files[name]; }
  bool has_file(const char* name) const { return platform.file_store.files.count(name) != 0; }

  // The lines of a log, each of which must end in CR LF.
  static std::vector<std::string> lines_of(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
      const std::size_t end = content.find("\r\n", start);
      if (end == std::string::npos) {
        ADD_FAILURE() << "last line has no CR LF: " << content.substr(start);
        break;
      }
      lines.push_back(content.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  Game game;
  FakePlatform platform;
};

}  // namespace zantrix
