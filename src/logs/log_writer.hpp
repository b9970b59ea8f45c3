#pragma once

#include <string_view>

#include "platform/platform.hpp"

namespace zantrix {

inline constexpr const char* kGameLogName = "LASTGAMESSAVED.TXT";
inline constexpr const char* kBoardLogName = "LASTBOARDSSAVED.TXT";
inline constexpr std::string_view kLineEnd = "\r\n";

enum class LogFile { game_log, board_log };

// A log that cannot be written is reported to the operator once, not at every entry; a
// write that works again re-arms the report. It lives as long as the program state, so a
// new game does not re-arm it.
struct LogProblemReports {
  bool game_log = false;
  bool board_log = false;

  friend bool operator==(const LogProblemReports&, const LogProblemReports&) = default;
};

// Both open the log, write and close it within the call. A log that cannot be created or
// written loses the entry and the game goes on; the operator hears of it once (again only
// after a write to that log has worked in between). The learned-data files are never touched.
void empty_log(Platform& platform, LogProblemReports& reports, LogFile log);
void append_to_log(Platform& platform, LogProblemReports& reports, LogFile log, std::string_view entry);

}  // namespace zantrix
