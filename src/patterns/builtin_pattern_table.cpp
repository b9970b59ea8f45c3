#include "patterns/builtin_pattern_table.hpp"

#include "patterns/builtin_game_list.hpp"
#include "patterns/position_key.hpp"

namespace zantrix {

std::vector<WonGame> builtin_won_games() {
  std::vector<WonGame> games;
  for (std::string_view line : builtin_game_list())
    if (std::optional<WonGame> game = parse_won_game(line)) games.push_back(std::move(*game));
  return games;
}

std::vector<PatternEntry> builtin_pattern_table() {
  std::vector<PatternEntry> table;
  for (const WonGame& game : builtin_won_games()) {
    std::vector<PatternEntry> record = expand_game_record(game);
    table.insert(table.end(), std::make_move_iterator(record.begin()), std::make_move_iterator(record.end()));
  }
  return table;
}

const PatternIndex& builtin_pattern_index() {
  static const PatternIndex index = build_pattern_index(builtin_pattern_table());
  return index;
}

PatternSums builtin_pattern_sums(Side side, std::string_view board) {
  // Exchanging the board once matches the same entries as exchanging every pattern.
  const std::optional<std::uint64_t> key = position_key(board, side == Side::X ? Marks::as_played : Marks::exchanged);
  if (!key) return PatternSums{};
  return lookup_pattern_sums(builtin_pattern_index(), *key);
}

}  // namespace zantrix
