#pragma once

#include <cstddef>
#include <string_view>

namespace zantrix {

inline constexpr int kTwoInWindowPay = 110;
inline constexpr int kThreeInWindowPay = 310;

// What one window pays its cell at `position` (0 to 3 in window order) for `mark`: 110 when
// that cell is blank and the other three hold two of the mark and a blank, 310 when they hold
// three of the mark, else 0. Any piece of the other side in the window spoils it.
int open_window_pay(std::string_view window_text, std::size_t position, char mark);

}  // namespace zantrix
