/*
 * Looks for the side's own completing cell first and for the opponent's only when there is none,
 * so a win goes before a block.
 */
#include "player/win_or_block.hpp"

namespace zantrix {
namespace {

// The last passing test is the first one met going backwards.
std::optional<Cell> last_completing_cell(const Board& board, Side owner) {
  const std::uint64_t stones = board.stones(owner);
  for (std::size_t gap = 4; gap-- > 0;) {
    for (std::size_t i = kLines.size(); i-- > 0;) {
      const Line& line = kLines[i];
      const Cell cell = line.cells[gap];
      // Zero means the owner holds the other three cells. A line the owner has already filled
      // passes too, so the legality test is still needed.
      if ((line.mask & ~cell.bit() & ~stones) == 0 && board.is_legal(cell)) return cell;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Cell> find_win_or_block(const Board& board, Side side) {
  if (const std::optional<Cell> win = last_completing_cell(board, side)) return win;
  return last_completing_cell(board, other(side));
}

}  // namespace zantrix
