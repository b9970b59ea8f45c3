#include "learning/game_record.hpp"

namespace zantrix {

std::vector<GameRecordEntry> build_game_record(std::int64_t winning_move, const MoveHistory& main_history,
                                               const MoveHistory& exchanged_history,
                                               const MoveHistory& move_cell_history) {
  std::vector<GameRecordEntry> records;
  if (winning_move < 2 || winning_move > kMoves) return records;
  // Positions are looked up by the number of the move after which they stand.
  const auto main = [&](std::int64_t m) -> std::string_view { return main_history[static_cast<std::size_t>(m - 1)]; };
  const auto exch = [&](std::int64_t m) -> std::string_view {
    return exchanged_history[static_cast<std::size_t>(m - 1)];
  };
  // The scores count down by one over the whole game, so the first one is the record count.
  std::int64_t score = 3 * (winning_move - 1) / 2;
  records.reserve(static_cast<std::size_t>(score));
  for (std::int64_t k = winning_move; k >= 2; k -= 2) {
    const std::string_view cell = move_cell_history[static_cast<std::size_t>(k - 1)];
    if (k == 2) {
      records.push_back({main(1), cell, score--});
    } else if (k % 2 == 1) {
      records.push_back({main(k - 1), cell, score--});
      records.push_back({exch(k - 1), cell, score--});
      records.push_back({exch(k - 2), cell, score--});
    } else {
      records.push_back({main(k - 1), cell, score--});
      records.push_back({main(k - 2), cell, score--});
      records.push_back({exch(k - 2), cell, score--});
    }
  }
  return records;
}

}  // namespace zantrix
