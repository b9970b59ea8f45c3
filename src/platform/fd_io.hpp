#pragma once

#include <cstddef>
#include <string_view>

namespace zantrix {

// Writes every byte, going on after short writes and interruptions. Returns 0 when all
// were written, otherwise the error number of the refusal (EPIPE for a vanished reader,
// EIO for a terminal that is gone, ENOSPC for a full disk): the caller decides what that
// means; the program is never killed for it, since SIGPIPE is ignored.
int write_all(int fd, std::string_view bytes);

// True when `fd` reports a hang-up or an error without waiting: a terminal that is gone, a
// pipe whose reader went away.
bool hung_up(int fd);

// How a wait for input ended.
enum class InputWait { readable, woken, closed };

// Waits until `fd` has input (or its end), or until `wake_fd` (when not -1) becomes
// readable. `closed` when `fd` reports a hang-up or error without data.
InputWait wait_for_input(int fd, int wake_fd);

}  // namespace zantrix
