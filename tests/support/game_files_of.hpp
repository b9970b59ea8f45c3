#pragma once

#include "platform/game_files.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The game's files on a test's platform, which tells their problems.
inline GameFiles game_files_of(Platform& platform) { return GameFiles(platform.files(), platform); }

}  // namespace zantrix
