#include "game/opening_draw.hpp"

#include <span>

#include "game/random_choice.hpp"

namespace zantrix {

void opening_draw(Game& game, Platform& platform) {
  const std::span<const char* const> list = game.flow.opening_mode == "R" ? std::span<const char* const>(kOpeningCellsRisky)
                                                                          : std::span<const char* const>(kOpeningCellsMatch);
  // At most one move has been made, so half of either list is always legal.
  while (game.board.move_cell.empty()) {
    game.flow.random_pick = random_choice(platform, static_cast<int>(list.size()));
    const char* cell = list[static_cast<std::size_t>(game.flow.random_pick - 1)];
    if (game.board.is_legal(*parse_cell_label(cell))) game.board.move_cell = cell;
  }
}

}  // namespace zantrix
