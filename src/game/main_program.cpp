#include "game/main_program.hpp"

namespace zantrix {

void main_program(Game&, Platform& platform) {
  platform.program_end();
  throw ProgramExit{0};
}

}  // namespace zantrix
