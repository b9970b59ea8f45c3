#pragma once

#include "platform/game_files.hpp"
#include "platform/platform.hpp"

namespace zantrix {

// The game's files on a test's platform, with `reports` as the problems told in the series.
inline GameFiles game_files_of(Platform& platform, FileProblemReports& reports) {
  return GameFiles(platform.files(), platform, reports);
}

}  // namespace zantrix
