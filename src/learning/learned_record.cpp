/*
 * Adds its line to the end of out, leaving what is there, so that several records gather in one
 * string; nothing is escaped.
 */
#include "learning/learned_record.hpp"

#include "board/number_text.hpp"

namespace zantrix {

void append_learned_record_line(std::string& out, std::string_view board, Cell cell, std::int64_t score,
                                std::int64_t count) {
  out += '"';
  out += board;
  out += "\",\"";
  out += cell.label();
  out += "\",";
  out += decimal_text(score);
  out += ',';
  out += decimal_text(count);
  out += "\r\n";
}

}  // namespace zantrix
