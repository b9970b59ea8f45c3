#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/cell.hpp"

namespace zantrix {

// The values of a series and of the computer's move selection.
struct FlowState {
  std::int16_t game_type = 0;
  std::string opening_mode;  // "R" for the risky list, "" for the match list
  std::string first_mover_answer;
  std::string start_answer;
  std::string again_answer;
  std::int64_t play_speed = 0;
  std::int64_t delay_counter = 0;
  std::int64_t games_played = 0;
  std::int64_t games_left = 0;
  std::int64_t wins_o = 0;
  std::int64_t wins_x = 0;
  std::int64_t draws = 0;
  std::string last_result;

  PerSide<double> best_score{};
  PerSide<std::array<std::int16_t, kColumns>> column_scanned{};
  std::int16_t random_pick = 0;

  friend bool operator==(const FlowState&, const FlowState&) = default;
};

}  // namespace zantrix
