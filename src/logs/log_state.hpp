#pragma once

#include <string>

namespace zantrix {

inline constexpr const char* kGameLogName = "LASTGAMESSAVED.TXT";
inline constexpr const char* kBoardLogName = "LASTBOARDSSAVED.TXT";

struct LogState {
  std::string game_log_name;
  std::string board_log_name;
  double position_total_x = 0.0;
  double position_total_o = 0.0;
  double position_total_sum = 0.0;
  double position_share_x = 0.0;
  double position_share_o = 0.0;

  friend bool operator==(const LogState&, const LogState&) = default;
};

}  // namespace zantrix
