#include "game/random_choice.hpp"

namespace zantrix {

std::int16_t random_choice(Platform& platform, int n) {
  platform.random().seed(platform.timer_seconds());
  return platform.random().choose(n);
}

}  // namespace zantrix
