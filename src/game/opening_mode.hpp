#pragma once

#include <cstdint>

namespace zantrix {

// The list the computer draws its first move of a game from, as the first game's menu sets
// it for the series.
enum class OpeningMode : std::uint8_t { match, risky };

}  // namespace zantrix
