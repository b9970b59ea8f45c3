#include "patterns/builtin_pattern_table.hpp"

#include "patterns/position_key.hpp"

namespace zantrix {

PatternSums builtin_pattern_sums(Side side, std::string_view board) {
  // Exchanging the board once matches the same entries as exchanging every pattern.
  const std::optional<std::uint64_t> key = position_key(board, side == Side::X ? Marks::as_played : Marks::exchanged);
  if (!key) return PatternSums{};
  return lookup_pattern_sums(builtin_summed_patterns(), *key);
}

PatternSums builtin_pattern_sums(Side side, const Board& board) {
  return lookup_pattern_sums(builtin_summed_patterns(),
                             position_key(board, side == Side::X ? Marks::as_played : Marks::exchanged));
}

}  // namespace zantrix
