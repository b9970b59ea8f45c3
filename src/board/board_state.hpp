#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/cell.hpp"

namespace zantrix {

inline constexpr int kWindowSlots = 130;
inline constexpr int kMoves = 42;

// The board and the move being made. Every value starts as "" / 0 (program start and
// restart); reset_game_state gives the per-game values.
struct BoardState {
  // Per-cell tables, cell-index order.
  std::array<char, kCells> board_cell{};               // ' ', 'X', 'O'
  std::array<char, kCells> playable{};                 // ' ' may be played, '#' not yet
  std::array<std::string, kCells> cell_move_number{};  // "  " or "01".."42"
  std::array<char, kCells> board_text_cell{};          // '#' or the mark
  std::array<char, kCells> board_text_swapped_cell{};  // '#' or the other mark

  std::string board_text;          // 42 characters, '#' for empty
  std::string board_text_swapped;  // board_text with X and O exchanged

  // Entry m - 1 belongs to move m.
  std::array<std::string, kMoves> board_text_history{};
  std::array<std::string, kMoves> board_text_swapped_history{};
  std::array<std::string, kMoves> move_cell_history{};  // a cell label or "#"

  // Indexed by window slot; the 61 slots that hold no line are always "".
  std::array<std::string, kWindowSlots> window_text{};

  std::string side;  // "X", "O", or "" for a redraw only
  std::string move_cell;
  std::string other_side;
  std::int64_t move_count = 0;
  std::string move_number_text;
  std::string last_move_cell;
  std::string last_move_side;
  std::string next_first_mover;  // survives the per-game reset

  std::int16_t x_has_four = 0;
  std::int16_t o_has_four = 0;
  std::int16_t board_full = 0;

  std::int16_t human_x_moved = 0;
  std::int16_t human_o_moved = 0;
  std::int16_t computer_x_moved = 0;
  std::int16_t computer_o_moved = 0;
  std::int16_t random_o_moved = 0;

  friend bool operator==(const BoardState&, const BoardState&) = default;

  bool is_legal(int k) const { return board_cell[static_cast<std::size_t>(k)] == ' ' && playable[static_cast<std::size_t>(k)] == ' '; }
};

}  // namespace zantrix
