/*
 * Advances the state before each draw is read from it; seeding changes the state without drawing.
 */
#include "platform/random_generator.hpp"

#include <bit>

namespace zantrix {

float RandomGenerator::next() {
  state = step(state);
  return draw_at(state);
}

void RandomGenerator::seed(double t) {
  const auto bits = std::bit_cast<std::uint64_t>(t);
  const auto h = static_cast<std::uint32_t>(bits >> 32);
  // Folds the double's upper half: 1.0 gives h 0x3FF00000 and mixed 0x3FF0.
  const std::uint32_t mixed = (h ^ (h >> 16)) & 0xFFFFu;
  state = (state & 0xFFu) | (mixed << 8);
}

std::int16_t RandomGenerator::choose(int n) { return choice_from_draw(next(), n); }

}  // namespace zantrix
