#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/apply_move.hpp"
#include "board/game_reset.hpp"
#include "game/game_state.hpp"
#include "logs/log_files.hpp"
#include "logs/log_state.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {

// A game of type 4 (human against human, so every avoid flag stays empty) on the in-memory
// platform, started as a game start does.
class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game.flow.game_type = 4;
    start_game();
  }

  void start_game() {
    reset_game_state(game);
    board_setup(game.board);
  }

  // Makes moves such as "OD1 XE1" through apply_move, as the turn loop does.
  static void play_on(Game& target, Platform& on, const std::string& moves) {
    std::istringstream in(moves);
    for (std::string move; in >> move;) {
      target.board.side = move.substr(0, 1);
      target.board.move_cell = move.substr(1);
      apply_move(target, on);
    }
  }
  void play(const std::string& moves) { play_on(game, platform, moves); }

  // The game end's log writes, after the result has been counted.
  void end_game() {
    ++game.flow.games_played;
    log_final_board(game, platform);
    log_game_separator(game, platform);
    log_board_separator(game, platform);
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
