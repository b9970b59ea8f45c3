// Presses arbitrary keys in the line editor for every purpose of an entry. After every key
// the entry stays within its length, holds printable characters only and is usable for its
// purpose, and each key's reported effect is what it did. The game receives for a menu
// choice or a count "" or a whole number of its range, and for an answer a text that
// cannot be mistaken for more than one field.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/line_editor.hpp"

namespace zantrix {
namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

bool whole_number_of(std::string_view text, EntryPurpose purpose) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return false;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  return purpose == EntryPurpose::count ||
         (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max());
}

void check_result(const LineEditor& editor, EntryPurpose purpose) {
  const std::string& entry = editor.entry();
  const std::string result = editor.result();
  if (purpose != EntryPurpose::answer) {
    check(result.empty() ? entry.empty() || entry == "-" : result == entry && whole_number_of(result, purpose));
    return;
  }
  if (entry.empty() || entry.front() != '"') {
    check(result == entry && result.find(',') == std::string::npos);
    return;
  }
  // A quoted text: what stands between the quotes, or up to the end while still open.
  check(result.find('"') == std::string::npos);
  check(entry == "\"" + result || entry == "\"" + result + "\"");
}

void press_all(EntryPurpose purpose, std::string_view keys) {
  LineEditor editor(purpose);
  std::size_t pressed = 0;
  for (char byte : keys) {
    ++pressed;
    const std::string before = editor.entry();
    const KeyEffect effect = editor.press(key_from_byte(byte));
    const std::string& after = editor.entry();
    switch (effect) {
      case KeyEffect::refused:
        check(after == before);
        break;
      case KeyEffect::added:
        check(after == before + byte);
        break;
      case KeyEffect::removed:
        check(after + before.back() == before);
        break;
      case KeyEffect::finished:
        check(after == before && editor.finished());
        break;
    }
    check(after.size() <= LineEditor::kMaxEntry);
    for (char c : after) check(c >= ' ' && c <= '~');
    check(entry_usable(after, purpose));
    check_result(editor, purpose);
    if (editor.finished()) break;
  }
  // The scripted-input path gives the same entry: up to the first Enter, or all keys.
  const LineEditor scripted = edit_keys(purpose, keys.substr(0, pressed));
  check(scripted.finished() && scripted.entry() == editor.entry() && scripted.result() == editor.result());
}

}  // namespace
}  // namespace zantrix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zantrix;
  const std::string_view keys(reinterpret_cast<const char*>(data), size);
  for (EntryPurpose purpose : {EntryPurpose::answer, EntryPurpose::menu_choice, EntryPurpose::count})
    press_all(purpose, keys);
  return 0;
}
