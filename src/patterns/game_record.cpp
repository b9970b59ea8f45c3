#include "patterns/game_record.hpp"

#include <array>

#include "board/cell.hpp"

namespace zantrix {

namespace {

constexpr int kShortestGame = 7;
constexpr int kLongestGame = 42;

// The mark of move t (1-based) of a game that `x_first` decides.
char mover_mark(int t, bool x_first) {
  const bool odd = t % 2 == 1;
  return odd == x_first ? 'X' : 'O';
}

}  // namespace

std::optional<WonGame> parse_won_game(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  WonGame moves;
  std::array<int, kColumns> height{};
  std::size_t at = 0;
  while (at < line.size()) {
    if (!moves.empty()) {
      if (line[at] != ' ') return std::nullopt;
      ++at;
    }
    const std::optional<int> cell = parse_cell_label(line.substr(at, 2));
    if (!cell) return std::nullopt;
    at += 2;
    // Legal means the lowest empty cell of its column; that also rules out a repeated cell.
    int& column_height = height[static_cast<std::size_t>(column_of(*cell))];
    if (row_of(*cell) != column_height + 1) return std::nullopt;
    ++column_height;
    moves.push_back(*cell);
    if (moves.size() > kLongestGame) return std::nullopt;
  }
  if (moves.size() < kShortestGame) return std::nullopt;
  return moves;
}

std::string format_won_game(std::span<const int> moves) {
  std::string out;
  for (int cell : moves) {
    if (!out.empty()) out += ' ';
    out += cell_label(cell);
  }
  return out;
}

int game_record_size(int move_count) {
  return move_count % 2 == 1 ? 3 * (move_count - 1) / 2 : 3 * move_count / 2 - 2;
}

std::string exchange_marks(std::string_view text) {
  std::string out{text};
  for (char& c : out) {
    if (c == 'X')
      c = 'O';
    else if (c == 'O')
      c = 'X';
  }
  return out;
}

std::vector<PatternEntry> expand_game_record(std::span<const int> moves) {
  const int n_moves = static_cast<int>(moves.size());
  const bool x_first = n_moves % 2 == 1;

  // position[t] is the board after move t; position[0] is empty.
  std::vector<std::string> position(moves.size() + 1, std::string(kCells, '#'));
  for (int t = 1; t <= n_moves; ++t) {
    position[static_cast<std::size_t>(t)] = position[static_cast<std::size_t>(t - 1)];
    position[static_cast<std::size_t>(t)][static_cast<std::size_t>(moves[static_cast<std::size_t>(t - 1)])] =
        mover_mark(t, x_first);
  }

  std::vector<PatternEntry> record;
  record.reserve(static_cast<std::size_t>(game_record_size(n_moves)));
  for (int m = n_moves; m >= 1; m -= 2) {
    const int target = moves[static_cast<std::size_t>(m - 1)];
    const int weight = 3 * (m - 1) / 2;
    const std::string& p = position[static_cast<std::size_t>(m - 1)];
    if (weight >= 1) record.push_back({p, target, weight});
    if (weight - 1 >= 1) {
      if (x_first)
        record.push_back({exchange_marks(p), target, weight - 1});
      else
        record.push_back({position[static_cast<std::size_t>(m - 2)], target, weight - 1});
    }
    if (weight - 2 >= 1) record.push_back({exchange_marks(position[static_cast<std::size_t>(m - 2)]), target, weight - 2});
  }
  return record;
}

}  // namespace zantrix
