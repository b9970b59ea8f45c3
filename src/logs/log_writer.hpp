#pragma once

#include <string_view>

#include "platform/game_files.hpp"

namespace zantrix {

inline constexpr const char* kGameLogName = "LASTGAMESSAVED.TXT";
inline constexpr const char* kBoardLogName = "LASTBOARDSSAVED.TXT";
inline constexpr std::string_view kLineEnd = "\r\n";

enum class LogFile { game_log, board_log };

// Both open the log, write and close it within the call. A log that cannot be created or
// written loses the entry and the game goes on; the operator hears of it at its first
// failure in the series, and of a link under the log's name as such. The learned-data
// files are never touched.
void empty_log(GameFiles files, LogFile log);
void append_to_log(GameFiles files, LogFile log, std::string_view entry);

}  // namespace zantrix
