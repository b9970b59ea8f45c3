#pragma once

#include <optional>
#include <string>

#include "board/board.hpp"

namespace zantrix {

// How a game ended: won by a side, or drawn on a full board.
struct GameResult {
  std::optional<Side> winner;  // none for a draw

  friend bool operator==(const GameResult&, const GameResult&) = default;
};

// The result the board shows: four of X, else four of O (so a four made with the 42nd move
// is a win), else a full board; none while the game goes on.
std::optional<GameResult> result_of(const Board& board);

// "(X)WIN!", "(O)WIN!" or "DRAW!", as the status lines and the summary show a result; ""
// before the first game of a series has ended.
std::string result_text(const std::optional<GameResult>& result);

}  // namespace zantrix
