#include "platform/line_editor.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

namespace zantrix {
namespace {

bool printable(char c) { return c >= ' ' && c <= '~'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number entry may be unfinished ("" or a lone "-"), but what is there must already be
// a whole number in the range of its purpose without a leading zero before further digits.
bool number_usable(std::string_view entry, EntryPurpose purpose) {
  std::string_view digits = entry;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) return true;
  for (char c : digits)
    if (!is_digit(c)) return false;
  if (digits.size() > 1 && digits.front() == '0') return false;
  long long value = 0;
  const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
  if (error != std::errc{} || end != entry.data() + entry.size()) return false;
  if (purpose == EntryPurpose::menu_choice)
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
  return true;
}

// A comma ends a field of a text answer, so it is kept only inside a quoted text, and a
// quoted text is over at its closing quote: nothing may follow it.
bool text_usable(std::string_view entry) {
  if (entry.empty() || entry.front() != '"') return entry.find(',') == std::string_view::npos;
  const auto closing = entry.find('"', 1);
  return closing == std::string_view::npos || closing == entry.size() - 1;
}

}  // namespace

Key key_from_byte(char byte) {
  if (byte == '\r' || byte == '\n') return Key::enter();
  if (byte == '\b' || byte == '\x7f') return Key::backspace();
  return Key::character(byte);
}

bool entry_usable(std::string_view entry, EntryPurpose purpose) {
  return purpose == EntryPurpose::answer ? text_usable(entry) : number_usable(entry, purpose);
}

KeyEffect LineEditor::press(Key key) {
  if (finished_) return KeyEffect::refused;
  switch (key.kind) {
    case Key::Kind::enter:
      finished_ = true;
      return KeyEffect::finished;
    case Key::Kind::backspace:
      if (entry_.empty()) return KeyEffect::refused;
      entry_.pop_back();
      return KeyEffect::removed;
    case Key::Kind::character:
      break;
  }
  if (!printable(key.ch) || entry_.size() >= kMaxEntry) return KeyEffect::refused;
  entry_.push_back(key.ch);
  if (!entry_usable(entry_, purpose_)) {
    entry_.pop_back();
    return KeyEffect::refused;
  }
  return KeyEffect::added;
}

std::string LineEditor::result() const {
  if (purpose_ != EntryPurpose::answer) return entry_ == "-" ? std::string{} : entry_;
  if (entry_.empty() || entry_.front() != '"') return entry_;
  const auto closing = entry_.find('"', 1);
  return entry_.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
}

LineEditor edit_keys(EntryPurpose purpose, std::string_view keys) {
  LineEditor editor(purpose);
  for (char byte : keys)
    if (editor.press(key_from_byte(byte)) == KeyEffect::finished) return editor;
  editor.press(Key::enter());
  return editor;
}

}  // namespace zantrix
