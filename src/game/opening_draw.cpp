/*
 * Draws from the mode's cell list until the board accepts one, so the loop ends only with a legal
 * cell.
 */
#include "game/opening_draw.hpp"

#include <span>

#include "game/random_choice.hpp"

namespace zantrix {

Cell opening_draw(const Board& board, OpeningMode mode, RandomSource& source) {
  const std::span<const Cell> list = mode == OpeningMode::risky ? std::span<const Cell>(kOpeningCellsRisky)
                                                                : std::span<const Cell>(kOpeningCellsMatch);
  for (;;) {
    // The choice runs from 1 to the list size, so 1 becomes index 0 and 6 becomes index 5.
    const Cell cell = list[static_cast<std::size_t>(random_choice(source, static_cast<int>(list.size())) - 1)];
    if (board.is_legal(cell)) return cell;
  }
}

}  // namespace zantrix
