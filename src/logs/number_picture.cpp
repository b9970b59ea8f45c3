#include "logs/number_picture.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace zantrix {
namespace {

// Thousandths of a fraction f in [0, 1), rounded half up, from the exact binary value:
// f = mantissa * 2^-shift with a 53-bit mantissa, so mantissa * 1000 < 2^63 is exact.
std::uint64_t rounded_thousandths(double fraction) {
  if (fraction == 0.0) return 0;
  int exponent = 0;
  const double mantissa_part = std::frexp(fraction, &exponent);  // fraction = m * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(mantissa_part, 53));
  const int shift = 53 - exponent;  // at least 53, since fraction < 1
  const std::uint64_t scaled = mantissa * 1000;
  // Beyond 63 bits of shift the value is below half a thousandth: nothing to carry.
  if (shift > 63) return 0;
  const std::uint64_t whole = scaled >> shift;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return whole + (rest >= half ? 1 : 0);
}

// The decimal digits of a whole, non-negative double; exact, since to_chars does not round
// a value that has no fraction.
std::string whole_digits(double whole) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string number_picture(double value) {
  const bool negative = std::signbit(value) && value != 0.0;
  if (!std::isfinite(value)) return std::string("%") + (std::isnan(value) ? "NAN" : negative ? "-INF" : "INF");

  const double magnitude = std::fabs(value);
  double whole = std::floor(magnitude);
  std::uint64_t thousandths = rounded_thousandths(magnitude - whole);  // the subtraction is exact
  if (thousandths == 1000) {
    thousandths = 0;
    whole += 1.0;  // exact: a value with a fraction is below 2^52
  }

  std::string integer_part = negative ? "-" : "";
  integer_part += whole_digits(whole);
  const std::string decimals{static_cast<char>('0' + thousandths / 100), static_cast<char>('0' + thousandths / 10 % 10),
                             static_cast<char>('0' + thousandths % 10)};
  if (integer_part.size() > 3) return "%" + integer_part + "." + decimals;
  return std::string(3 - integer_part.size(), ' ') + integer_part + "." + decimals;
}

}  // namespace zantrix
