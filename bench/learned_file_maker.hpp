#pragma once

// Learned-data files for the benchmarks: the records of random legal games, each played
// until a side wins, concatenated as the game's writer appends them.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/board.hpp"
#include "board/won_game_record.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_record.hpp"
#include "support/boards.hpp"

namespace zantrix::bench {

// Random legal games until one is won.
inline Board play_random_won_game(std::mt19937& random) {
  for (;;) {
    Board board;
    Side side = random() % 2 ? Side::X : Side::O;
    while (!board.is_full()) {
      std::optional<Cell> cell;
      while (!cell) cell = board.lowest_free(static_cast<int>(random() % kColumns));
      board.play(*cell, side);
      if (board.has_four(side)) return board;
      side = other(side);
    }
  }
}

// The lines that the X file receives for a won game.
inline std::string game_lines(const Board& game) {
  const Marks marks = *game.last_mover() == Side::X ? Marks::as_played : Marks::exchanged;
  std::string lines;
  for (const RecordEntry& e : won_game_record(game, marks))
    append_learned_record_line(lines, e.board.view(), e.cell, e.score, 1);
  return lines;
}

// The X file of a long run of random games, written once into a fresh temporary folder
// that is removed at the end. With `distinct_games`, only so many games are played and
// then written again and again in turn, as the computer's own long series repeat their
// positions: few keys for the size.
struct LearnedFileHandle {
  std::filesystem::path folder;
  std::filesystem::path path;
  Board early_board;  // after two moves: found in many records
  Board late_board;   // from the middle of one game: found in few
  std::size_t bytes = 0;

  explicit LearnedFileHandle(std::size_t wanted_bytes, std::size_t distinct_games = 0) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zantrix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    path = folder / kLearnedFileX;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return;
    std::mt19937 random(2024);
    std::vector<std::string> played;
    for (std::size_t n = 0; bytes < wanted_bytes; ++n) {
      const bool repeat = distinct_games != 0 && played.size() == distinct_games;
      const Board game = repeat ? Board() : play_random_won_game(random);
      if (!repeat && distinct_games != 0) played.push_back(game_lines(game));
      const std::string lines = repeat ? played[n % distinct_games] : game_lines(game);
      if (early_board.move_count() == 0 && game.move_count() > 12) {
        early_board = testing_support::board_after_first(game, 2);
        late_board = testing_support::board_after_first(game, 10);
      }
      if (std::fwrite(lines.data(), 1, lines.size(), out) != lines.size()) break;
      bytes += lines.size();
    }
    if (std::fclose(out) != 0) bytes = 0;
  }
  ~LearnedFileHandle() {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  LearnedFileHandle(const LearnedFileHandle&) = delete;
  LearnedFileHandle& operator=(const LearnedFileHandle&) = delete;
};

// The file of at least `bytes` bytes, made at its first use and kept until the program ends.
inline const LearnedFileHandle& learned_file_name_of(std::size_t bytes, std::size_t distinct_games = 0) {
  static std::map<std::pair<std::size_t, std::size_t>, std::unique_ptr<LearnedFileHandle>> files;
  std::unique_ptr<LearnedFileHandle>& file = files[{bytes, distinct_games}];
  if (!file) file = std::make_unique<LearnedFileHandle>(bytes, distinct_games);
  return *file;
}

}  // namespace zantrix::bench
