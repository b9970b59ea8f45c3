/*
 * Reseeds the shared generator before each draw, discarding its earlier sequence.
 */
#include "game/random_choice.hpp"

namespace zantrix {

std::int16_t random_choice(RandomSource& source, int n) {
  source.random().seed(source.timer_seconds());
  return source.random().choose(n);
}

}  // namespace zantrix
