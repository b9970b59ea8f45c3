#pragma once

#include <cstdint>
#include <string>

namespace zantrix {

// Every whole number the game prints, on the screen or in a file, is formatted here.

// The decimal digits of `value` with a "-" before a negative one, zero-filled to at least
// `min_digits` digits: decimal_text(7, 2) is "07".
std::string decimal_text(std::int64_t value, int min_digits = 1);

// A whole number as the screen and the logs print it: a sign column (a blank when not
// negative, else "-"), the digits, and one trailing blank: " 12 ", "-5 ".
std::string whole_number_text(std::int64_t value);

}  // namespace zantrix
