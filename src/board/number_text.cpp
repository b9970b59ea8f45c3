/*
 * Turns 64-bit integers into decimal text, the blank-padded form building on the plain one.
 */
#include "board/number_text.hpp"

#include <array>
#include <charconv>

namespace zantrix {

std::string decimal_text(std::int64_t value, int min_digits) {
  // The longest value takes 20 characters with its sign, so the conversion always fits.
  std::array<char, 24> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  std::string text(digits.data(), static_cast<std::size_t>(end - digits.data()));
  const std::size_t sign = value < 0 ? 1 : 0;
  // Zeros go in after the sign: -5 with two digits becomes "-05".
  if (const auto width = static_cast<std::size_t>(min_digits); text.size() - sign < width)
    text.insert(sign, width - (text.size() - sign), '0');
  return text;
}

std::string whole_number_text(std::int64_t value) { return (value < 0 ? "" : " ") + decimal_text(value) + " "; }

}  // namespace zantrix
