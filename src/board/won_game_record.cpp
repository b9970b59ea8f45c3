/*
 * Turns a won game into scored records by replaying it once, storing each position in both mark
 * forms, then walking back from the last move two at a time so that only the winner's moves are
 * recorded. Records of later moves get the higher scores.
 */
#include "board/won_game_record.hpp"

#include <array>

namespace zantrix {

std::vector<RecordEntry> won_game_record(const Board& game, Marks marks) {
  std::vector<RecordEntry> records;
  const int moves = game.move_count();
  if (moves < 2) return records;

  // The position before move k, in the record's marks and exchanged, stands at k - 2.
  const Marks exchanged = marks == Marks::as_played ? Marks::exchanged : Marks::as_played;
  std::array<BoardText, kCells> shown{};
  std::array<BoardText, kCells> swapped{};
  Board replay;
  // Step k plays move k - 1, so its slot holds the board with k - 1 moves made; the winning move
  // itself is never replayed.
  for (int k = 2; k <= moves; ++k) {
    const Cell cell = game.moves()[static_cast<std::size_t>(k - 2)];
    replay.play(cell, *game.owner(cell));
    shown[static_cast<std::size_t>(k - 2)] = replay.text(marks);
    swapped[static_cast<std::size_t>(k - 2)] = replay.text(exchanged);
  }
  const auto before = [](const std::array<BoardText, kCells>& texts, int k) -> const BoardText& {
    return texts[static_cast<std::size_t>(k - 2)];
  };

  // 7 moves give 9 records, three each for k = 7, 5 and 3; 4 moves give 9 / 2 = 4, three for k = 4
  // and one for k = 2.
  int score = won_game_record_size(moves);
  records.reserve(static_cast<std::size_t>(score));
  for (int k = moves; k >= 2; k -= 2) {
    const Cell cell = game.moves()[static_cast<std::size_t>(k - 1)];
    const auto add = [&](const BoardText& board) { records.push_back({board, cell, score--}); };
    if (k == 2) {
      add(before(shown, 2));
    } else if (k % 2 == 1) {
      add(before(shown, k));
      add(before(swapped, k));
      add(before(swapped, k - 1));
    } else {
      add(before(shown, k));
      add(before(shown, k - 1));
      add(before(swapped, k - 1));
    }
  }
  return records;
}

}  // namespace zantrix
