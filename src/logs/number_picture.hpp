#pragma once

#include <string>

namespace zantrix {

// A number by the picture "###.###": the exact binary value is cut after the third decimal
// and goes up by one unit of that decimal when the first digit cut off is 5 or more (so a
// value exactly halfway goes up, unlike printf's half-to-even). The integer part stands
// right-aligned in three places, "0" when it is 0. When the integer part, with a "-" for a
// negative value, needs more than three places, the text is "%" followed by all of it, "."
// and the three decimals.
std::string number_picture(double value);

}  // namespace zantrix
