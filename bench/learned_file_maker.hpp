#pragma once

// Learned-data files for the benchmarks: the records of random legal games, each played
// until a side wins, concatenated as the game's writer appends them.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "board/board_state.hpp"
#include "board/cell.hpp"
#include "learning/game_record.hpp"
#include "learning/learn_record.hpp"
#include "learning/learn_state.hpp"

namespace zantrix::bench {

inline bool makes_four(const std::string& board, int k) {
  const char mark = board[static_cast<std::size_t>(k)];
  const int column = column_of(k), row = row_of(k) - 1;
  for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
    int run = 1;
    for (int sign : {1, -1})
      for (int c = column + sign * dc, r = row + sign * dr; c >= 0 && c < kColumns && r >= 0 && r < kRows;
           c += sign * dc, r += sign * dr) {
        if (board[static_cast<std::size_t>(cell_index(c, r + 1))] != mark) break;
        ++run;
      }
    if (run >= 4) return true;
  }
  return false;
}

// Random legal games until one is won, kept as the board keeps its histories.
inline Side play_random_won_game(std::mt19937& random, BoardState& b) {
  for (;;) {
    std::string text(kCells, '#');
    std::array<int, kColumns> height{};
    Side side = random() % 2 ? Side::X : Side::O;
    for (int m = 1; m <= kMoves; ++m) {
      int column;
      do column = static_cast<int>(random() % kColumns);
      while (height[static_cast<std::size_t>(column)] == kRows);
      const int k = cell_index(column, ++height[static_cast<std::size_t>(column)]);
      text[static_cast<std::size_t>(k)] = mark_of(side);
      std::string swapped = text;
      for (char& c : swapped) c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
      b.board_text_history[static_cast<std::size_t>(m - 1)] = text;
      b.board_text_swapped_history[static_cast<std::size_t>(m - 1)] = swapped;
      b.move_cell_history[static_cast<std::size_t>(m - 1)] = cell_label(k);
      b.move_count = m;
      if (makes_four(text, k)) return side;
      side = other(side);
    }
  }
}

// The lines that the X file receives for one more random won game.
inline std::string next_game_lines(std::mt19937& random, BoardState& b) {
  const bool swapped = play_random_won_game(random, b) == Side::O;
  std::string lines;
  for (const GameRecordEntry& e :
       build_game_record(b.move_count, swapped ? b.board_text_swapped_history : b.board_text_history,
                         swapped ? b.board_text_history : b.board_text_swapped_history, b.move_cell_history))
    append_learn_record_line(lines, e.board, e.cell, e.score, 1);
  return lines;
}

// The X file of a long run of random games, written once into a fresh temporary folder
// that is removed at the end.
struct LearnedFile {
  std::filesystem::path folder;
  std::filesystem::path path;
  std::string early_board;  // after two moves: found in many records
  std::string late_board;   // from the middle of one game: found in few
  std::size_t bytes = 0;

  explicit LearnedFile(std::size_t wanted_bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zantrix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    path = folder / kLearnFileX;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return;
    std::mt19937 random(2024);
    BoardState b;
    while (bytes < wanted_bytes) {
      const std::string lines = next_game_lines(random, b);
      if (early_board.empty() && b.move_count > 12) {
        early_board = b.board_text_history[1];
        late_board = b.board_text_history[9];
      }
      if (std::fwrite(lines.data(), 1, lines.size(), out) != lines.size()) break;
      bytes += lines.size();
    }
    if (std::fclose(out) != 0) bytes = 0;
  }
  ~LearnedFile() {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  LearnedFile(const LearnedFile&) = delete;
  LearnedFile& operator=(const LearnedFile&) = delete;
};

// The file of at least `bytes` bytes, made at its first use and kept until the program ends.
inline const LearnedFile& learned_file_of(std::size_t bytes) {
  static std::map<std::size_t, std::unique_ptr<LearnedFile>> files;
  std::unique_ptr<LearnedFile>& file = files[bytes];
  if (!file) file = std::make_unique<LearnedFile>(bytes);
  return *file;
}

}  // namespace zantrix::bench
