/*
 * Appends one record to the caller's string as a CR LF line: two quoted texts, then two bare
 * numbers.
 */
#include "learning/learn_record.hpp"

#include <array>
#include <charconv>

namespace zantrix {
namespace {

void append_number(std::string& out, std::int64_t n) {
  // The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of
  // room.
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  out.append(digits.data(), end);
}

}  // namespace

void append_learn_record_line(std::string& out, std::string_view board, std::string_view cell, std::int64_t score,
                              std::int64_t count) {
  out += '"';
  out += board;
  out += "\",\"";
  out += cell;
  out += "\",";
  append_number(out, score);
  out += ',';
  append_number(out, count);
  out += "\r\n";
}

}  // namespace zantrix
