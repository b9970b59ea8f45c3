#pragma once
// Boards for tests and benchmarks, built move by move as the game builds them.

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board.hpp"
#include "board/lines.hpp"

namespace zantrix::testing_support {

inline Cell cell(std::string_view label) {
  const std::optional<Cell> c = Cell::parse(label);
  if (!c) throw std::invalid_argument("no cell label: " + std::string(label));
  return *c;
}

inline std::vector<Cell> cells(std::string_view labels) {
  std::vector<Cell> out;
  std::istringstream in{std::string(labels)};
  for (std::string label; in >> label;) out.push_back(cell(label));
  return out;
}

inline void play_or_throw(Board& board, Cell c, Side side) {
  if (!board.is_legal(c)) throw std::invalid_argument("not a legal move: " + c.label());
  board.play(c, side);
}

// The moves in turn, e.g. "D1 D2 C1", the sides taking turns from `first`.
inline Board played(std::string_view moves, Side first = Side::X) {
  Board board;
  Side side = first;
  for (const Cell c : cells(moves)) {
    play_or_throw(board, c, side);
    side = other(side);
  }
  return board;
}

// Moves such as "XD1 OE1": each names its side.
inline Board played_by_sides(std::string_view moves) {
  Board board;
  std::istringstream in{std::string(moves)};
  for (std::string move; in >> move;) play_or_throw(board, cell(move.substr(1)), move[0] == 'X' ? Side::X : Side::O);
  return board;
}

// X and O on the cells of two lists, e.g. "C1 D1" and "C2", played row by row from the
// bottom, so each stone needs one below it.
inline Board stacked(std::string_view x_cells, std::string_view o_cells) {
  std::vector<std::pair<Cell, Side>> stones;
  for (const Cell c : cells(x_cells)) stones.emplace_back(c, Side::X);
  for (const Cell c : cells(o_cells)) stones.emplace_back(c, Side::O);
  std::stable_sort(stones.begin(), stones.end(),
                   [](const auto& a, const auto& b) { return a.first.row() < b.first.row(); });
  Board board;
  for (const auto& [c, side] : stones) play_or_throw(board, c, side);
  return board;
}

// X and O on the cells of two lists, each stone standing on supports: every empty cell
// below one holds X where (column + 2 * row) % 4 < 2, else O. Any line of four made of
// supports alone holds two stones of each side, so they add no three of their own.
inline Board supported(std::string_view x_cells, std::string_view o_cells) {
  std::vector<Cell> taken = cells(x_cells);
  for (const Cell c : cells(o_cells)) taken.push_back(c);
  std::string x(x_cells), o(o_cells);
  for (int column = 0; column < kColumns; ++column) {
    int top = 0;
    for (const Cell c : taken)
      if (c.column() == column) top = std::max(top, c.row());
    for (int row = 1; row < top; ++row) {
      const Cell c = Cell::at(column, row);
      if (std::find(taken.begin(), taken.end(), c) != taken.end()) continue;
      ((column + 2 * row) % 4 < 2 ? x : o) += " " + c.label();
    }
  }
  return stacked(x, o);
}

// The same moves with the sides exchanged.
inline Board swapped(const Board& board) {
  Board out;
  for (const Cell c : board.moves()) out.play(c, other(*board.owner(c)));
  return out;
}

// A board given column by column, A to G, each from the bottom up, e.g. "XOOXO".
inline Board from_columns(const std::array<std::string_view, kColumns>& columns) {
  std::string x, o;
  for (int column = 0; column < kColumns; ++column) {
    const std::string_view stack = columns[static_cast<std::size_t>(column)];
    for (std::size_t i = 0; i < stack.size(); ++i)
      (stack[i] == 'X' ? x : o) += Cell::at(column, static_cast<int>(i) + 1).label() + " ";
  }
  return stacked(x, o);
}

// A random game of `moves` legal moves (or until the board is full), X and O taking turns
// from a random first side; fours do not stop it, so lines of two, three and four of both
// sides come in every arrangement.
inline Board random_game(std::mt19937& random, int moves) {
  Board board;
  Side side = random() % 2 ? Side::X : Side::O;
  for (int m = 0; m < moves && !board.is_full(); ++m) {
    std::optional<Cell> c;
    while (!c) c = board.lowest_free(static_cast<int>(random() % kColumns));
    board.play(*c, side);
    side = other(side);
  }
  return board;
}

// The board as it stood after its first `count` moves.
inline Board board_after_first(const Board& board, int count) {
  if (count < 0 || count > board.move_count()) throw std::invalid_argument("no such move count");
  Board earlier;
  for (const Cell c : board.moves().first(static_cast<std::size_t>(count))) earlier.play(c, *board.owner(c));
  return earlier;
}

// The line's four cells from its lowest: ' ' for an empty cell, else the stone's mark.
inline std::string line_cells_text(const Board& board, const Line& line) {
  std::string text(4, ' ');
  for (std::size_t i = 0; i < 4; ++i)
    if (const std::optional<Side> side = board.owner(line.cells[i])) text[i] = mark_of(*side);
  return text;
}

// A board text, or any text of marks, with X and O exchanged.
inline std::string with_marks_swapped(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = exchanged_mark(c);
  return out;
}

}  // namespace zantrix::testing_support
