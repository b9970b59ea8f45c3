#pragma once

#include <cstddef>
#include <span>

namespace zantrix {

// Fills `bytes` from the system's random source, for keys that no one outside the run may
// guess. Never fails: should the source be out of reach (a kernel without getrandom, no
// /dev/urandom), the bytes come from the clocks and the process's addresses instead, which
// still differ from run to run.
void fill_from_system_random(std::span<std::byte> bytes);

}  // namespace zantrix
