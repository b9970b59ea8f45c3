#pragma once

#include <cstdint>

namespace zantrix {

// The 24-bit generator: state 327680 at start and after a restart.
struct RandomGenerator {
  static constexpr std::uint32_t kStartState = 327680;
  std::uint32_t state = kStartState;

  // state := (12820163 - 179203 * state) mod 2^24; returns state / 2^24.
  float next();
  // Replaces bits 8 to 23 of the state from the time value t, keeping bits 0 to 7.
  void seed(double t);
  // Draws r and returns 1 + floor(n x r), computed in single precision: 1 to n.
  std::int16_t choose(int n);
};

// 1 + floor(n x r) in single precision, for a draw r in [0, 1).
std::int16_t choice_from_draw(float r, int n);

}  // namespace zantrix
