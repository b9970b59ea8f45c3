#pragma once

#include <cstdint>
#include <optional>

#include "board/board.hpp"
#include "board/cell_scores.hpp"
#include "game/game_result.hpp"
#include "game/game_type.hpp"
#include "game/opening_mode.hpp"
#include "learning/learned_file.hpp"
#include "learning/learned_index.hpp"
#include "platform/game_files.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The answers and counts of a series of games. Program start and every restart begin a
// series with these values.
struct Series {
  std::optional<GameType> game_type;  // asked in the first game of the series
  OpeningMode opening_mode = OpeningMode::match;
  std::int64_t play_speed = 0;
  std::int64_t games_left = 0;
  std::int64_t games_played = 0;
  PerSide<std::int64_t> wins{};
  std::int64_t draws = 0;
  std::optional<GameResult> last_result;  // of the game finished last
  // The side that did not make the first move of the game under way: it opens the next.
  std::optional<Side> next_first_mover;

  friend bool operator==(const Series&, const Series&) = default;
};

// Everything the game keeps from one step to the next. Only the routines of game/ see it
// whole; the others get the parts they read and write.
struct Game {
  Series series;
  Board board;
  std::optional<GameResult> result;  // set by the move that ends the game
  // Each side's avoid flags as that side's last turn left them; the game log reads both.
  PerSide<AvoidFlags> avoid_flags{};
  // Each side's index of its learned-data file, read on at every use; the per-game reset
  // keeps them, and only a restart lets them read their files from the start again.
  PerSide<LearnedIndex> learned_indexes;
};

// True once a move has ended the game: the turns that follow play nothing.
inline bool game_is_over(const Game& game) { return game.result.has_value(); }

// Puts every value of a game back to its start: an empty board (row 1 open), no result, no
// avoid flags. The values of the series carry over.
inline void reset_for_new_game(Game& game) {
  game.board = Board{};
  game.result.reset();
  game.avoid_flags = {};
}

// The game's files through the platform, which tells their problems.
inline GameFiles game_files(Platform& platform) { return GameFiles(platform.files(), platform); }

// A handle on the side's learned-data file, read through the side's index.
inline LearnedFileHandle learned_file_handle(Game& game, Platform& platform, Side side) {
  return {side, game.learned_indexes[side], game_files(platform)};
}

// A restart (any answer but Q or q to the summary's question): every value of the game as
// at program start, so the learned indexes go too and the files are read from the start.
// The problems told are the platform's to forget (Platform::reset_for_restart).
inline void reset_for_restart(Game& game) { game = Game{}; }

}  // namespace zantrix
