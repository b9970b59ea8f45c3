#include "platform/random_generator.hpp"

#include <bit>
#include <cmath>

namespace zantrix {

namespace {
constexpr std::uint32_t kMask24 = 0xFFFFFFu;
}

float RandomGenerator::next() {
  // Unsigned arithmetic wraps modulo 2^32, which keeps the low 24 bits exact.
  state = (12820163u - 179203u * state) & kMask24;
  return static_cast<float>(state) / 16777216.0f;
}

void RandomGenerator::seed(double t) {
  const auto bits = std::bit_cast<std::uint64_t>(t);
  const auto h = static_cast<std::uint32_t>(bits >> 32);
  const std::uint32_t mixed = (h ^ (h >> 16)) & 0xFFFFu;
  state = (state & 0xFFu) | (mixed << 8);
}

std::int16_t RandomGenerator::choose(int n) { return choice_from_draw(next(), n); }

std::int16_t choice_from_draw(float r, int n) {
  const float scaled = static_cast<float>(n) * r;
  return static_cast<std::int16_t>(1 + static_cast<int>(std::floor(scaled)));
}

}  // namespace zantrix
