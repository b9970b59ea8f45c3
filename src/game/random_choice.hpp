#pragma once

#include <cstdint>

#include "platform/random_source.hpp"

namespace zantrix {

// A random choice of 1 to n: the generator is seeded again from the time of day right
// before the draw, and 1 + floor(n * r) is computed in single precision.
std::int16_t random_choice(RandomSource& source, int n);

}  // namespace zantrix
