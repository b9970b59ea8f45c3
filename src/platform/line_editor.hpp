#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace zantrix {

// One key as the line editor sees it, whatever device it came from.
struct Key {
  enum class Kind { character, backspace, enter };
  Kind kind = Kind::character;
  char ch = 0;

  static Key character(char c) { return {Kind::character, c}; }
  static Key backspace() { return {Kind::backspace, 0}; }
  static Key enter() { return {Kind::enter, 0}; }
};

// The byte coding of keys shared by scripted and piped input: CR or LF is Enter, BS or DEL
// is Backspace, every other byte is a character key (which the editor may refuse).
Key key_from_byte(char byte);

// What one key did to the entry, so a front end can echo exactly that.
enum class KeyEffect { refused, added, removed, finished };

// The editing rules of read_entry, free of any device: printable keys are added
// (at most kMaxEntry characters), Backspace removes the last one, Enter ends the entry.
// After every key the whole entry is tested again, and a key that would make it unusable
// for its purpose is refused without a message.
class LineEditor {
 public:
  static constexpr std::size_t kMaxEntry = 255;

  explicit LineEditor(EntryPurpose purpose) : purpose_(purpose) {}

  KeyEffect press(Key key);

  // The entry as typed, quotes included: what the screen line shows.
  const std::string& entry() const { return entry_; }
  bool finished() const { return finished_; }
  // What the game receives (see Platform::read_entry).
  std::string result() const;

 private:
  EntryPurpose purpose_;
  std::string entry_;
  bool finished_ = false;
};

// Whether `entry` is usable, as typed so far, for `purpose`.
bool entry_usable(std::string_view entry, EntryPurpose purpose);

// Runs `keys` (byte-coded as in key_from_byte) through a fresh editor. Keys after the
// first Enter are ignored; when no Enter comes the entry is ended as if Enter followed.
// The returned editor holds the entry and the result.
LineEditor edit_keys(EntryPurpose purpose, std::string_view keys);

}  // namespace zantrix
