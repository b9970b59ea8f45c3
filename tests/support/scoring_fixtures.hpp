#pragma once

#include <array>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "board/board_state.hpp"
#include "player/turn_tables.hpp"

namespace zantrix::testing_player {

inline std::size_t at(std::string_view label) { return static_cast<std::size_t>(*parse_cell_label(label)); }

// Marks a cell playable when it is in row 1 or the cell below it is filled, as in a game.
inline void derive_playable(BoardState& board) {
  for (int k = 0; k < kCells; ++k) {
    const auto cell = static_cast<std::size_t>(k);
    board.playable[cell] = (row_of(k) == 1 || board.board_cell[cell - 1] != ' ') ? ' ' : '#';
  }
}

// A board holding X and O on the cells named in two space-separated lists, e.g. "C1 D1".
// Pieces need not rest on others: several scorer rules are shown on such boards.
inline BoardState board_with(std::string_view x_cells, std::string_view o_cells) {
  BoardState board;
  board.board_cell.fill(' ');
  for (auto [cells, mark] : {std::pair{x_cells, 'X'}, std::pair{o_cells, 'O'}}) {
    std::istringstream in{std::string(cells)};
    for (std::string label; in >> label;) board.board_cell[at(label)] = mark;
  }
  derive_playable(board);
  return board;
}

// A board given column by column, A to G, each from the bottom up, e.g. "XOOXO".
inline BoardState board_from_columns(const std::array<std::string_view, kColumns>& columns) {
  BoardState board;
  board.board_cell.fill(' ');
  for (int c = 0; c < kColumns; ++c) {
    const std::string_view stack = columns[static_cast<std::size_t>(c)];
    for (std::size_t r = 0; r < stack.size(); ++r) board.board_cell[static_cast<std::size_t>(cell_index(c, 1)) + r] = stack[r];
  }
  derive_playable(board);
  return board;
}

// The same board with X and O exchanged.
inline BoardState swapped(const BoardState& board) {
  BoardState out = board;
  for (char& cell : out.board_cell) cell = cell == 'X' ? 'O' : cell == 'O' ? 'X' : cell;
  return out;
}

// Random cells, ' ', 'X' or 'O' in any arrangement, to put the scorers' rules through many
// lines of two and three at once.
inline BoardState random_board(std::mt19937& rng) {
  BoardState board;
  std::uniform_int_distribution<int> pick(0, 2);
  for (char& cell : board.board_cell) cell = " XO"[pick(rng)];
  derive_playable(board);
  return board;
}

inline TurnTables fresh_tables() {
  TurnTables tables;
  for (Side s : {Side::X, Side::O}) {
    tables.cell_score[s].fill(1.0);
    tables.avoid_flag[s].fill(false);
  }
  return tables;
}

// Every score that moved away from the reset value 1.0, by cell label, as the amount added.
inline std::map<std::string, double> gains(const CellScores& scores) {
  std::map<std::string, double> out;
  for (int k = 0; k < kCells; ++k)
    if (scores[static_cast<std::size_t>(k)] != 1.0) out[cell_label(k)] = scores[static_cast<std::size_t>(k)] - 1.0;
  return out;
}

inline std::set<std::string> flagged(const AvoidFlags& flags) {
  std::set<std::string> out;
  for (int k = 0; k < kCells; ++k)
    if (flags[static_cast<std::size_t>(k)]) out.insert(cell_label(k));
  return out;
}

}  // namespace zantrix::testing_player
