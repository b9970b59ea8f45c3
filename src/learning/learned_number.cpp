/*
 * Takes a number field byte by byte through the states of take, which stores only its parts: sign,
 * significant digits, decimal scale and exponent, or the bits of a radix number. finish turns
 * those parts into a value without changing them, so it can be asked after any byte. An unfinished
 * end adds nothing: "1E+" reads as 1, while "-" or "&H" alone is no number. Sizes are bounded on
 * the way but judged only in finish.
 */
#include "learning/learned_number.hpp"

#include <charconv>
#include <system_error>

namespace zantrix {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_mark(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The value of c as a digit of the radix with `bits` bits per digit, or -1.
int radix_digit(char c, int bits) {
  int d = -1;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  return d >= 0 && d < (1 << bits) ? d : -1;
}

// Whole decimal orders beyond which a number is surely out of the double range, or surely
// below its smallest size; between them the conversion itself decides.
constexpr std::int64_t kSurelyTooLargeOrder = 310;
constexpr std::int64_t kSurelyTooSmallOrder = -330;

}  // namespace

// Leading zeros are not stored, but those after the point still lower scale_: "0.05" keeps the
// digit 5 with scale_ at -2.
void NumberScan::take_mantissa_digit(char c, bool after_point) {
  mantissa_digit_seen_ = true;
  if (c == '0' && significant_count_ == 0) {
    if (after_point) --scale_;
    return;
  }
  // From the 257th significant digit on nothing is stored and scale_ stands still, so the parts no
  // longer give the value; the flag makes finish_decimal answer too_large.
  if (significant_count_ == kMaxSignificant) {
    too_many_digits_ = true;
    return;
  }
  significant_[significant_count_++] = c;
  if (after_point) --scale_;
}

bool NumberScan::take(char c) {
  switch (state_) {
    case State::start:
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        state_ = State::sign;
        return true;
      }
      if (c == '&') {
        state_ = State::ampersand;
        return true;
      }
      // Only a first byte may be "&", so "-&H1" ends at the "&" with no number.
      [[fallthrough]];
    case State::sign:
      if (is_digit(c)) {
        take_mantissa_digit(c, false);
        state_ = State::whole;
        return true;
      }
      if (c == '.') {
        state_ = State::fraction;
        return true;
      }
      break;
    case State::whole:
    case State::fraction:
      if (is_digit(c)) {
        take_mantissa_digit(c, state_ == State::fraction);
        return true;
      }
      if (c == '.' && state_ == State::whole) {
        state_ = State::fraction;
        return true;
      }
      if (is_exponent_mark(c) && mantissa_digit_seen_) {
        state_ = State::exponent_mark;
        return true;
      }
      break;
    case State::exponent_mark:
      if (c == '+' || c == '-') {
        exponent_negative_ = c == '-';
        state_ = State::exponent_sign;
        return true;
      }
      [[fallthrough]];
    case State::exponent_sign:
    case State::exponent:
      if (is_digit(c)) {
        exponent_digit_seen_ = true;
        state_ = State::exponent;
        if (c == '0' && exponent_digits_ == 0) return true;
        // Eighteen digits fit in 64 bits; later ones are only counted, and finish_decimal refuses
        // by that count, even for a negative exponent or a zero mantissa.
        if (++exponent_digits_ <= kMaxExponentDigits) exponent_ = exponent_ * 10 + (c - '0');
        return true;
      }
      break;
    case State::ampersand:
      if (c == 'H' || c == 'h')
        radix_bits_ = 4;
      else if (c == 'O' || c == 'o')
        radix_bits_ = 3;
      else if (c == 'B' || c == 'b')
        radix_bits_ = 1;
      else
        break;
      state_ = State::radix;
      return true;
    case State::radix: {
      const int d = radix_digit(c, radix_bits_);
      if (d < 0) break;
      radix_digit_seen_ = true;
      if (d == 0 && radix_digits_ == 0) return true;
      if (radix_digits_ == 0) radix_first_digit_ = d;
      // Digits past the width push the first ones out of the value, but the count goes on and
      // finish_radix refuses by it.
      if (++radix_digits_ <= 64) radix_value_ = (radix_value_ << radix_bits_) | static_cast<std::uint64_t>(d);
      return true;
    }
    case State::done:
      break;
  }
  // The state done takes no byte, so the scan stays ended even if a digit follows.
  state_ = State::done;
  return false;
}

NumberScan::Reading NumberScan::finish() const { return radix_bits_ != 0 ? finish_radix() : finish_decimal(); }

NumberScan::Reading NumberScan::finish_radix() const {
  if (!radix_digit_seen_) return {};
  const int limit = 64 / radix_bits_ + (radix_bits_ == 3 ? 1 : 0);  // 16, 22 or 64 digits
  // 22 octal digits hold 66 bits; only a first digit of 0 or 1 keeps them within 64.
  if (radix_digits_ > limit || (radix_bits_ == 3 && radix_digits_ == limit && radix_first_digit_ > 1))
    return {Outcome::too_large, 0.0};
  // "&HFFFFFFFFFFFFFFFF" gives -1 but "&HFFFF" gives 65535, as only the 64th bit is a sign.
  return {Outcome::number, static_cast<double>(static_cast<std::int64_t>(radix_value_))};
}

NumberScan::Reading NumberScan::finish_decimal() const {
  if (!mantissa_digit_seen_) return {};
  if (too_many_digits_ || exponent_digits_ > kMaxExponentDigits) return {Outcome::too_large, 0.0};
  const double zero = negative_ ? -0.0 : 0.0;
  if (significant_count_ == 0) return {Outcome::number, zero};
  const std::int64_t power = scale_ + (exponent_negative_ ? -exponent_ : exponent_);
  // The size lies from 10^(order - 1) up to 10^order. "1.5E3" has the digits 15, power -1 + 3 = 2
  // and order 4, thus 1500.
  const std::int64_t order = static_cast<std::int64_t>(significant_count_) + power;
  if (order > kSurelyTooLargeOrder) return {Outcome::too_large, 0.0};
  if (order < kSurelyTooSmallOrder) return {Outcome::number, zero};
  // The digits and a plain exponent: a form the conversion reads exactly as written.
  std::array<char, kMaxSignificant + 32> text{};
  char* out = text.data();
  if (negative_) *out++ = '-';
  for (std::size_t i = 0; i < significant_count_; ++i) *out++ = significant_[i];
  *out++ = 'e';
  // After the two checks power lies between -586 and 309, so the 32 spare bytes hold the sign, the
  // e and the exponent.
  out = std::to_chars(out, text.data() + text.size(), power).ptr;
  double result = zero;
  if (std::from_chars(text.data(), out, result).ec == std::errc{}) return {Outcome::number, result};
  // Out of range: beyond the largest double, or too small in size, which reads as 0.
  return order > 0 ? Reading{Outcome::too_large, 0.0} : Reading{Outcome::number, zero};
}

}  // namespace zantrix
