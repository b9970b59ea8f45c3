#include "patterns/builtin_pattern_table.hpp"

#include "patterns/position_key.hpp"

namespace zantrix {

PatternSums builtin_pattern_sums(Side side, const Board& board) {
  // Exchanging the board once matches the same entries as exchanging every pattern.
  return lookup_pattern_sums(builtin_summed_patterns(),
                             position_key(board, side == Side::X ? Marks::as_played : Marks::exchanged));
}

}  // namespace zantrix
