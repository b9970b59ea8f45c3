#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zantrix {

// Reads the number at the start of a number field of a learned-data file, one byte at a
// time, by the files' own grammar: an optional sign, decimal digits with an optional point,
// an optional exponent (E, e, D or d, an optional sign, digits); or "&H", "&O" or "&B" and
// hexadecimal, octal or binary digits of a 64-bit pattern taken as a signed integer.
// No library parser sees the field, so "inf", "nan", "0x1p3" and the like are no numbers.
class NumberScan {
 public:
  enum class Outcome {
    number,    // value() holds the number
    none,      // the field does not begin with a number: it reads as 0
    too_large  // the number is out of the readable range: the record cannot be read
  };

  // Offers the next byte of the field. True when it continues the number text, so the
  // caller consumes it; false ends the scan, and the byte is not part of the number.
  bool take(char c);

  struct Reading {
    Outcome outcome = Outcome::none;
    double value = 0.0;  // 0 unless outcome is number; always finite
  };

  // The number formed by the longest beginning of the bytes taken so far.
  Reading finish() const;

 private:
  enum class State { start, sign, whole, fraction, exponent_mark, exponent_sign, exponent, ampersand, radix, done };
  static constexpr std::size_t kMaxSignificant = 256;
  static constexpr int kMaxExponentDigits = 18;

  void take_mantissa_digit(char c, bool after_point);
  Reading finish_radix() const;
  Reading finish_decimal() const;

  State state_ = State::start;
  bool negative_ = false;
  bool mantissa_digit_seen_ = false;
  // Significant digits (leading zeros dropped); the value is their integer times
  // 10^(scale_ + exponent).
  std::array<char, kMaxSignificant> significant_{};
  std::size_t significant_count_ = 0;
  bool too_many_digits_ = false;
  std::int64_t scale_ = 0;
  bool exponent_negative_ = false;
  bool exponent_digit_seen_ = false;
  int exponent_digits_ = 0;  // leading zeros not counted
  std::int64_t exponent_ = 0;
  int radix_bits_ = 0;    // 4, 3 or 1
  int radix_digits_ = 0;  // leading zeros not counted
  bool radix_digit_seen_ = false;
  int radix_first_digit_ = 0;
  std::uint64_t radix_value_ = 0;
};

}  // namespace zantrix
