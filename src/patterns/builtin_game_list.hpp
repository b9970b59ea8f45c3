#pragma once

#include <span>
#include <string_view>

namespace zantrix {

// The lines of builtin_game_list.txt, compiled in when the program is built: one game won
// by X per line, its moves as cell labels in playing order.
std::span<const std::string_view> builtin_game_list();

}  // namespace zantrix
