#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_state.hpp"

namespace zantrix {

// A history of the board histories' form: entry m - 1 belongs to move m.
using MoveHistory = std::array<std::string, kMoves>;

// One record of a won game: a position, the cell the winner then took and its score.
// The texts point into the histories the record was built from.
struct GameRecordEntry {
  std::string_view board;
  std::string_view cell;
  std::int64_t score = 0;
};

// The records of a game won with move `winning_move`, in writing order: for each of the
// winner's moves k = N, N - 2, ... down to 3 or 2, the position before move k from the main
// history and two more views of the positions before moves k and k - 1, scores counting down
// from the number of records to 1. The main history is the one that shows the winner with
// the mark of the file being written. An N outside 2 to 42 gives no record.
std::vector<GameRecordEntry> build_game_record(std::int64_t winning_move, const MoveHistory& main_history,
                                               const MoveHistory& exchanged_history,
                                               const MoveHistory& move_cell_history);

}  // namespace zantrix
