# cmake -DIN=<game list> -DOUT=<source> -P embed_game_list.cmake
# Only lines made of cell labels and spaces become string literals, so nothing in the list
# can break the generated source; the program checks each game's moves when it reads them.
file(STRINGS ${IN} lines REGEX "^[A-G1-6 ]+\r?$")
set(body "")
set(count 0)
foreach(line IN LISTS lines)
  string(REPLACE "\r" "" line "${line}")
  string(APPEND body "    \"${line}\",\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${OUT}.tmp
"// Generated from builtin_game_list.txt when the program is built; edit that file.
#include <array>

#include \"patterns/builtin_game_list.hpp\"

namespace zantrix {

namespace {
constexpr std::array<std::string_view, ${count}> kGameLines{{
${body}}};
}  // namespace

std::span<const std::string_view> builtin_game_list() { return kGameLines; }

}  // namespace zantrix
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
