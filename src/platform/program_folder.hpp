#pragma once

#include <string>

namespace zantrix {

// Makes the folder of the running executable the working folder, so the game's files
// (named without a path) live beside the program. Returns "" or what went wrong.
std::string enter_program_folder();

}  // namespace zantrix
