/*
 * Scores a four-cell window for its blank at `position` by counting marks in the other three: "X
 * XX" with position 1 and X pays 310.
 */
#include "logs/open_window.hpp"

namespace zantrix {

int open_window_pay(std::string_view window_text, std::size_t position, char mark) {
  if (window_text.size() != 4 || window_text[position] != ' ') return 0;
  int marks = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == position) continue;
    if (window_text[i] == mark)
      ++marks;
    else if (window_text[i] != ' ')
      return 0;
  }
  if (marks == 3) return kThreeInWindowPay;
  if (marks == 2) return kTwoInWindowPay;
  return 0;
}

}  // namespace zantrix
