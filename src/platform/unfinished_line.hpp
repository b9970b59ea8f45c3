#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zantrix {

class ByteReader;

// Tells an append whether a file's unfinished last line, the bytes after its last line end,
// is a write cut short (a program killed part-way through its append) that no reading of
// the file takes anything from. The append then cuts those bytes away first, so that its
// own first line starts a line of its own instead of running on from the torn one and
// spoiling every record after it. What a reading takes is the caller's to judge; the
// store only finds the line and cuts it, under the lock it holds for the write.
class UnfinishedLineCheck {
 public:
  virtual ~UnfinishedLineCheck() = default;
  // The longest unfinished line that can be a write cut short: a longer one always stays,
  // and the store reads only this many bytes and one more from the file's end to find it.
  virtual std::size_t longest_line() const = 0;
  // Whether the bytes of `file`, read from its first byte, from `line_start` to the end,
  // which hold no line end, may be cut away without changing what a reading takes.
  virtual bool may_cut(ByteReader& file, std::uint64_t line_start) const = 0;
};

// Where a write that the system cut short can end: the system copies a write into the file
// a memory page at a time and stops a killed program's write only between two pages, so
// such a write ends at a multiple of the page size, which is a multiple of this on every
// system the game runs on.
inline constexpr std::uint64_t kCutShortWriteEdge = 4096;

// Where the unfinished last line of a file `size` bytes long begins when it may be a write
// the system cut short, given `last`, the file's last min(size, longest + 1) bytes. None
// when the file is empty or ends with a line end (CR or LF), when the line is longer than
// `longest`, or when the file does not end at a kCutShortWriteEdge: such a line is a
// person's, as the one a file written by hand ends in, and stays as the rules keep it.
std::optional<std::uint64_t> unfinished_line_start(std::string_view last, std::uint64_t size, std::size_t longest);

}  // namespace zantrix
