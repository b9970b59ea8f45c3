#include "platform/unfinished_line.hpp"

namespace zantrix {

std::optional<std::uint64_t> unfinished_line_start(std::string_view last, std::uint64_t size, std::size_t longest) {
  if (last.empty() || last.size() > size || size % kCutShortWriteEdge != 0 || last.back() == '\r' ||
      last.back() == '\n')
    return std::nullopt;
  const std::size_t line_end = last.find_last_of("\r\n");
  const std::uint64_t first = size - last.size();
  // Without a line end among the bytes given, the line begins before them unless they
  // are the whole file.
  const std::uint64_t start = line_end != std::string_view::npos ? first + line_end + 1 : first;
  if (line_end == std::string_view::npos && first > 0) return std::nullopt;
  if (size - start > longest) return std::nullopt;
  return start;
}

}  // namespace zantrix
