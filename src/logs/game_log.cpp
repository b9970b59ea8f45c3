#include "logs/game_log.hpp"

namespace zantrix {

void log_move(Game&, Platform&) {}

}  // namespace zantrix
