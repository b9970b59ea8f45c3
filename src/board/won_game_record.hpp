#pragma once

#include <vector>

#include "board/board.hpp"

namespace zantrix {

// One record of a won game: a position, the cell the winner took from it, and the
// record's score.
struct RecordEntry {
  BoardText board;
  Cell cell;
  int score = 0;

  friend bool operator==(const RecordEntry&, const RecordEntry&) = default;
};

// The records of a game whose last move won it, in writing order: for each of the winner's
// moves k = N, N - 2, ... down to 3 or 2 (N moves in all), that move's cell with
//   k = 2:        the position before move 2;
//   k odd:        the position before move k, the same exchanged, and the position before
//                 move k - 1 exchanged;
//   k even, > 2:  the positions before moves k and k - 1, and the one before k - 1
//                 exchanged;
// the positions shown with `marks` (exchanged meaning the other way round), the scores
// counting down to 1 from the number of records. A game of fewer than two moves has none.
// The learned-data files and the built-in table both hold these records.
std::vector<RecordEntry> won_game_record(const Board& game, Marks marks);

// The number of records of a won game of `move_count` moves.
constexpr int won_game_record_size(int move_count) { return move_count < 2 ? 0 : 3 * (move_count - 1) / 2; }

}  // namespace zantrix
