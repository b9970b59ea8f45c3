#pragma once

namespace zantrix {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed. Otherwise
// the next descriptor the program makes (the signal watcher's, a game file's) would take
// that number, and the front end would read its keys from it or write the screen into it.
// The stand-in is opened for reading only, so reading it ends at once and writing it
// fails, as with the closed descriptor. To be called before anything else opens a file.
void stand_in_for_closed_standard_streams();

}  // namespace zantrix
