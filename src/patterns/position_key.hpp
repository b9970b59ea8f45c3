#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zantrix {

// A position that obeys gravity packed into 63 bits: per column 3 bits of height and 6 bits
// of marks (1 for X). Every table pattern obeys gravity, so a text that does not (or has any
// other length or character) can match nothing and has no key. With `exchanged` the key is
// that of the text with X and O exchanged.
std::optional<std::uint64_t> position_key(std::string_view text, bool exchanged = false);

}  // namespace zantrix
