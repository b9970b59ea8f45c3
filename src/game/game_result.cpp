/*
 * Derives the outcome from the board and words it, keeping two absences apart: no result means
 * undecided, a result without a winner means a draw.
 */
#include "game/game_result.hpp"

namespace zantrix {

std::optional<GameResult> result_of(const Board& board) {
  for (const Side side : kBothSides)
    if (board.has_four(side)) return GameResult{side};
  if (board.is_full()) return GameResult{};
  return std::nullopt;
}

std::string result_text(const std::optional<GameResult>& result) {
  if (!result) return "";
  if (!result->winner) return "DRAW!";
  return std::string("(") + mark_of(*result->winner) + ")WIN!";
}

}  // namespace zantrix
