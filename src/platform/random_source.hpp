#pragma once

#include "platform/random_generator.hpp"

namespace zantrix {

// What the game's random choices need: the generator and the clock that seeds it before
// every draw. The platform is one; a test can hand in its own.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Seconds since midnight, in steps of 1/18.2 second.
  virtual double timer_seconds() = 0;
  RandomGenerator& random() { return random_; }

 protected:
  RandomGenerator random_;
};

}  // namespace zantrix
