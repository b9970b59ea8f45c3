#include "game/random_choice.hpp"

#include <cmath>

namespace zantrix {

std::int16_t random_choice(Platform& platform, int n) {
  platform.random().seed(platform.timer_seconds());
  const float r = platform.random().next();
  return static_cast<std::int16_t>(1 + static_cast<int>(std::floor(static_cast<float>(n) * r)));
}

}  // namespace zantrix
