/*
 * Both endings throw ProgramExit{0}, so control unwinds to the caller's handler.
 */
#include "support/null_platform.hpp"

namespace zantrix {

void NullPlatform::program_end() { throw ProgramExit{0}; }

void NullPlatform::program_halt() { throw ProgramExit{0}; }

}  // namespace zantrix
