/*
 * Maps each game type and side to the kind of player that moves for it, so the turn code need not
 * know the menu's numbering.
 */
#pragma once

#include <cstdint>

#include "board/side.hpp"

namespace zantrix {

// Who plays the two sides, as the menu numbers the four game types.
enum class GameType : std::uint8_t {
  // The menu casts the typed number straight to this type, so these values must match the numbers
  // it shows.
  human_o_vs_computer_x = 1,
  computer_vs_computer = 2,
  random_o_vs_computer_x = 3,
  human_vs_human = 4,
};

enum class PlayerKind : std::uint8_t { human, computer, random };

constexpr PlayerKind player_of(GameType type, Side side) {
  switch (type) {
    case GameType::human_o_vs_computer_x:
      return side == Side::X ? PlayerKind::computer : PlayerKind::human;
    case GameType::computer_vs_computer:
      return PlayerKind::computer;
    case GameType::random_o_vs_computer_x:
      return side == Side::X ? PlayerKind::computer : PlayerKind::random;
    case GameType::human_vs_human:
      break;
  }
  // Reached for human_vs_human, where both sides get the same answer.
  return PlayerKind::human;
}

}  // namespace zantrix
