#pragma once

#include <cstdint>
#include <string>

#include "board/cell.hpp"

namespace zantrix {

inline constexpr const char* kLearnFileX = "ZNTRXB7X6DATA1.TXT";
inline constexpr const char* kLearnFileO = "ZNTRXB7X6DATA2.TXT";

// The learned-data file of a side: the file its computer player reads back, and the one
// that receives every won game seen with the winner playing that side.
inline constexpr const char* learn_file_of(Side side) { return side == Side::X ? kLearnFileX : kLearnFileO; }

// The fields of the learned-record routines. Each routine sets what it reads first.
// The fields of the record being read stay local to the reader: nothing reads them after
// a call, and keeping them would cost a copy per record.
struct LearnState {
  PerSide<std::string> learn_file_name{};
  std::int64_t learn_score = 0;
  std::int64_t learn_count = 0;
  std::int64_t learn_total = 0;

  friend bool operator==(const LearnState&, const LearnState&) = default;
};

}  // namespace zantrix
