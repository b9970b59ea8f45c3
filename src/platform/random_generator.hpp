#pragma once

#include <cstdint>

namespace zantrix {

// The 24-bit generator: state 327680 at start and after a restart.
struct RandomGenerator {
  static constexpr std::uint32_t kStartState = 327680;
  std::uint32_t state = kStartState;

  // The state after `from`: (12820163 - 179203 * from) mod 2^24. Unsigned arithmetic wraps
  // modulo 2^32, which keeps the low 24 bits exact. Constant, so that tables of the states
  // a draw goes through can be laid out at compile time.
  static constexpr std::uint32_t step(std::uint32_t from) { return (12820163u - 179203u * from) & 0xFFFFFFu; }

  // The draw that the state `at` stands for: at / 2^24, in [0, 1).
  static constexpr float draw_at(std::uint32_t at) { return static_cast<float>(at) / 16777216.0f; }

  // state := step(state); returns draw_at(state).
  float next();
  // Replaces bits 8 to 23 of the state from the time value t, keeping bits 0 to 7.
  void seed(double t);
  // Draws r and returns 1 + floor(n x r), computed in single precision: 1 to n.
  std::int16_t choose(int n);
};

// 1 + floor(n x r) in single precision, for a draw r in [0, 1). Constant, like the step.
constexpr std::int16_t choice_from_draw(float r, int n) {
  const float scaled = static_cast<float>(n) * r;
  int whole = static_cast<int>(scaled);  // toward zero: one less below zero gives the floor
  if (static_cast<float>(whole) > scaled) --whole;
  return static_cast<std::int16_t>(1 + whole);
}

}  // namespace zantrix
