#pragma once

#include <cstdint>
#include <string>

#include "board/cell.hpp"

namespace zantrix {

inline constexpr const char* kLearnFileX = "ZNTRXB7X6DATA1.TXT";
inline constexpr const char* kLearnFileO = "ZNTRXB7X6DATA2.TXT";

// The fields of the learned-record routines. Each routine sets what it reads first.
struct LearnState {
  PerSide<std::string> learn_file_name{};
  PerSide<std::string> read_board{};
  PerSide<std::string> read_cell{};
  PerSide<double> read_score{};
  PerSide<double> read_count{};
  std::int64_t learn_score = 0;
  std::int64_t learn_count = 0;
  std::int64_t learn_total = 0;

  friend bool operator==(const LearnState&, const LearnState&) = default;
};

}  // namespace zantrix
