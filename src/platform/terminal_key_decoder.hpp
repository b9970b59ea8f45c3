#pragma once

#include <optional>
#include <string_view>

#include "platform/line_editor.hpp"

namespace zantrix {

// Turns what a terminal gives into the keys of the line editor. CR or LF is Enter, BS or
// DEL is Backspace; the keypad in application mode (ESC O M for Enter, ESC O p to ESC O y
// for the digits, and its operators) gives those keys even when the terminal description
// does not name them. Every other escape sequence is dropped whole, its printable tail
// included: control sequences (ESC [, such as the bracket marks around a paste), keypad
// and function keys (ESC O), control strings up to their end, and an Alt key (ESC and one
// character). A sequence ends at the latest where the input pauses, so a lone Escape key
// swallows nothing typed after it.
class TerminalKeyDecoder {
 public:
  // The editor key that `byte` completes, if any.
  std::optional<Key> take(char byte);
  // A key that the terminal description named, already decoded (nothing for a key without
  // meaning here): it came whole, so whatever sequence was under way was none.
  std::optional<Key> take_named(std::optional<Key> key) {
    state_ = State::ground;
    return key;
  }
  // No more input has arrived for now: whatever sequence was begun is dropped.
  void pause() { state_ = State::ground; }

 private:
  enum class State {
    ground,
    escape,           // after ESC
    escape_more,      // after ESC and an intermediate byte: waits for the final byte
    control_start,    // after ESC [
    control,          // after ESC [ and a parameter or intermediate byte: waits for the final
    control_bracket,  // after ESC [ [: one more byte (the Linux console's function keys)
    keypad,           // after ESC O
    string,           // inside a control string, until BEL or ESC backslash
    string_escape,    // after ESC inside a control string
  };

  // The key a byte is outside any sequence.
  std::optional<Key> plain(char byte);
  // A byte that cannot continue the sequence under way ends it unfinished and counts as
  // itself.
  std::optional<Key> break_off(char byte);

  State state_ = State::ground;
};

// The one key that `sequence` (what a key of the terminal description sends) stands for:
// nothing when it decodes to no key or to more than one.
std::optional<Key> key_of_sequence(std::string_view sequence);

}  // namespace zantrix
