#pragma once

#include <chrono>

namespace zantrix {

// A signal of the program's own (SIGURG, ignored by default, so a stray one is harmless)
// that only the game thread takes, with a handler that does nothing but end the wait the
// thread is in: a poll or a pause returns early, and a write that waits for room on a
// terminal is woken and begun again (SA_RESTART), so that it sees room the terminal made
// meanwhile. Once an exit is under way the handler holds the thread instead, outside any
// call, for good. One game thread per process.

// Makes the calling thread the game thread, the only one that takes the kick: every thread
// made before this call must block the signal (the signal watcher blocks all). Undone by
// stop_kicking, on the same thread.
void take_kicks_on_this_thread();
void stop_kicking();

// Wakes the game thread from whatever wait it is in; nothing when there is none.
void kick_game_thread();

// Holds the game thread for good, out of any call it was in (a write to a terminal holds
// the terminal's write lock while it waits for room, so nothing else could write there),
// waiting at most `bound` for it; false when it was not held by then, or there is no game
// thread other than the caller. The thread never leaves the hold: only for an exit.
bool hold_game_thread(std::chrono::milliseconds bound);

}  // namespace zantrix
