#include "logs/log_files.hpp"

namespace zantrix {

void clear_game_log(Game&, Platform&) {}
void clear_board_log(Game&, Platform&) {}
void log_final_board(Game&, Platform&) {}
void log_game_separator(Game&, Platform&) {}
void log_board_separator(Game&, Platform&) {}

}  // namespace zantrix
