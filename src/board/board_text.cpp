/*
 * Swaps X and O throughout a text; '#' and other characters stay.
 */
#include "board/board_text.hpp"

namespace zantrix {

std::string exchange_marks(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = exchanged_mark(c);
  return out;
}

}  // namespace zantrix
