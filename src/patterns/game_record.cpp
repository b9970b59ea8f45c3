#include "patterns/game_record.hpp"

#include <array>

#include "board/cell.hpp"
#include "learning/game_record.hpp"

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

std::vector<PatternEntry> expand_game_record(std::span<const int> moves) {
  // The table's records follow the same rule as the learned records of a game won in play,
  // so the game is laid out as the board's histories and handed to that rule.
  const int n_moves = static_cast<int>(moves.size());
  const bool x_first = n_moves % 2 == 1;
  MoveHistory as_played{};
  MoveHistory exchanged{};
  MoveHistory cells{};
  std::string position(kCells, '#');
  for (int t = 1; t <= n_moves && t <= kMoves; ++t) {
    const int cell = moves[static_cast<std::size_t>(t - 1)];
    position[static_cast<std::size_t>(cell)] = mover_mark(t, x_first);
    as_played[static_cast<std::size_t>(t - 1)] = position;
    exchanged[static_cast<std::size_t>(t - 1)] = exchange_marks(position);
    cells[static_cast<std::size_t>(t - 1)] = cell_label(cell);
  }
  std::vector<PatternEntry> record;
  for (const GameRecordEntry& entry : build_game_record(n_moves, as_played, exchanged, cells))
    record.push_back({std::string(entry.board), *parse_cell_label(entry.cell), static_cast<int>(entry.score)});
  return record;
}

}  // namespace zantrix
