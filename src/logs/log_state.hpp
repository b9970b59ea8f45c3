#pragma once

#include <string>

#include "board/cell.hpp"

namespace zantrix {

inline constexpr const char* kGameLogName = "LASTGAMESSAVED.TXT";
inline constexpr const char* kBoardLogName = "LASTBOARDSSAVED.TXT";

// The values of the two logs. reset_game_state replaces the whole struct at every game start;
// log_move sets each number before it reads it, so those zeros never reach a log.
struct LogState {
  std::string game_log_name;
  std::string board_log_name;
  // Each side's position value for the move being logged: 1 plus what evaluate_position adds.
  PerSide<double> position_total{};
  double position_total_sum = 0.0;
  PerSide<double> position_share{};  // percent of position_total_sum

  friend bool operator==(const LogState&, const LogState&) = default;
};

}  // namespace zantrix
