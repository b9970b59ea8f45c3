#pragma once

#include "board/side.hpp"

namespace zantrix {

inline constexpr const char* kLearnedFileX = "ZNTRXB7X6DATA1.TXT";
inline constexpr const char* kLearnedFileO = "ZNTRXB7X6DATA2.TXT";

// The learned-data file of a side: the file its computer player reads back, and the one
// that receives every won game seen with the winner playing that side.
constexpr const char* learned_file_name_of(Side side) { return side == Side::X ? kLearnedFileX : kLearnedFileO; }

}  // namespace zantrix
