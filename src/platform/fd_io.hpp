#pragma once

#include <cstddef>
#include <string_view>

namespace zantrix {

// Writes every byte, going on after short writes and interruptions. Returns 0 when all
// were written, otherwise the error number of the refusal (EPIPE for a vanished reader,
// EIO for a terminal that is gone, ENOSPC for a full disk): the caller decides what that
// means; the program is never killed for it, since SIGPIPE is ignored.
int write_all(int fd, std::string_view bytes);

// `fd`'s terminal opened anew for writing, on a file description of its own that never
// waits: setting `fd`'s own not to wait would change it for the shell that shares it. -1
// when `fd` is no terminal or it cannot be opened.
int own_nonblocking_descriptor(int fd);

// Writes what `fd` takes at once and drops the rest, for output that must never hold the
// program: a terminal gets it through a descriptor of its own that never waits (nothing
// when there is none), a pipe only pieces it has room for, a file all of it.
void write_without_waiting(int fd, std::string_view bytes);

// True when `fd` reports a hang-up or an error without waiting: a terminal that is gone, a
// pipe whose reader went away.
bool hung_up(int fd);

// True when `fd` is a terminal in the hands of another process group than the program's
// (a job-control shell's, while the program is a job in the background): the system stops
// the program when it changes the terminal's modes there.
bool foreground_elsewhere(int fd);

// The most a write may hand over after wait_for_room without having to wait itself: what
// a pipe takes in one piece.
inline constexpr std::size_t kRoomAfterWait = 4096;

// How a wait for room to write ended.
enum class OutputWait { ready, woken };

// Waits until `fd` takes kRoomAfterWait bytes without blocking, or until `wake_fd` (when
// not -1) becomes readable. A descriptor in error or hung up counts as ready: the write
// then tells what happened.
OutputWait wait_for_room(int fd, int wake_fd);

// How a wait for input ended.
enum class InputWait { readable, woken, closed };

// Waits until `fd` has input (or its end), or until `wake_fd` (when not -1) becomes
// readable. `closed` when `fd` reports a hang-up or error without data.
InputWait wait_for_input(int fd, int wake_fd);

}  // namespace zantrix
