#pragma once

#include <string_view>

#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace zantrix {

inline constexpr std::string_view kLineEnd = "\r\n";

enum class LogFile { game_log, board_log };

// Both open the log, write and close it within the call. A log that cannot be created or
// written loses the entry and the game goes on; the operator hears of it once per series
// (again only after a write to that log has worked in between), and of a link under the
// log's name as such. The learned-data files are never touched.
void empty_log(Game& game, Platform& platform, LogFile log);
void append_to_log(Game& game, Platform& platform, LogFile log, std::string_view entry);

}  // namespace zantrix
