#pragma once

#include <cstdint>
#include <string>

namespace zantrix {

// A whole number as the logs write it: a sign column (a blank when not negative, else "-")
// and the decimal digits without leading zeros. The blank that follows it in the logs is the
// caller's.
inline std::string whole_number_text(std::int64_t value) {
  std::string text = value < 0 ? "" : " ";
  text += std::to_string(value);
  return text;
}

}  // namespace zantrix
