#include "platform/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zantrix {
namespace {

struct EditCase {
  EntryPurpose purpose;
  std::string keys;    // "\b" is Backspace, "\r" Enter; Enter is added when missing
  std::string shown;   // the entry as it stands on the screen line
  std::string result;  // what the game receives
};

std::string purpose_name(EntryPurpose purpose) {
  switch (purpose) {
    case EntryPurpose::answer:
      return "answer";
    case EntryPurpose::menu_choice:
      return "menu choice";
    case EntryPurpose::count:
      return "count";
  }
  return "?";
}

void expect_cases(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    const LineEditor editor = edit_keys(c.purpose, c.keys);
    EXPECT_TRUE(editor.finished());
    EXPECT_EQ(editor.entry(), c.shown) << purpose_name(c.purpose) << " keys \"" << c.keys << "\"";
    EXPECT_EQ(editor.result(), c.result) << purpose_name(c.purpose) << " keys \"" << c.keys << "\"";
  }
}

TEST(LineEditor, AnswerKeepsWhatIsTypedButCommasOnlyInsideQuotes) {
  const auto t = EntryPurpose::answer;
  expect_cases({
      {t, "", "", ""},
      {t, "D3", "D3", "D3"},
      {t, "  a b ", "  a b ", "  a b "},
      {t, "a,b", "ab", "ab"},
      {t, ",", "", ""},
      {t, "\"a,b\"", "\"a,b\"", "a,b"},
      {t, "\"a, b", "\"a, b", "a, b"},    // Enter ends a quoted text that was not closed
      {t, "\"ab\"c,\"", "\"ab\"", "ab"},  // nothing may follow the closing quote
      {t, "\"\"", "\"\"", ""},
      {t, "a\"b\"", "a\"b\"", "a\"b\""},      // a quote after the first character is plain text
      {t, " \"a,b\"", " \"ab\"", " \"ab\""},  // only a first-character quote opens a quoted text
      {t, "\"a\"\b,b", "\"a,b", "a,b"},       // Backspace over the closing quote reopens it
      {t, "ab\b\bc", "c", "c"},
      {t, "\b\bq", "q", "q"},
      {t,
       "a\tb\x01\x1b"
       "c\x80\xe9",
       "abc", "abc"},  // control and non-ASCII bytes are not keys
      {t, "Q\rjunk", "Q", "Q"},
  });
}

// Both number entries take only a whole number of their range, 16 bits for a menu choice
// and 64 for a count: digits that would leave it, or follow a leading zero, are refused.
TEST(LineEditor, NumberEntriesTakeOnlyAWholeNumberOfTheirRange) {
  const auto menu = EntryPurpose::menu_choice;
  const auto count = EntryPurpose::count;
  expect_cases({
      {menu, "", "", ""},
      {menu, "0", "0", "0"},
      {menu, "007", "0", "0"},  // no leading zero before further digits
      {count, "0123", "0", "0"},
      {menu, "-", "-", ""},  // a lone minus sign counts as the empty entry
      {menu, "-0", "-0", "-0"},
      {menu, "-05", "-0", "-0"},
      {menu, "--5", "-5", "-5"},
      {menu, "1-2", "12", "12"},
      {menu, "+5", "5", "5"},
      {menu, " 5 ", "5", "5"},
      {menu, "12a3", "123", "123"},
      {menu, "1.5", "15", "15"},
      {menu, "32767", "32767", "32767"},
      {menu, "32768", "3276", "3276"},
      {menu, "99999", "9999", "9999"},
      {menu, "-32768", "-32768", "-32768"},
      {menu, "-32769", "-3276", "-3276"},
      {menu, "3276\b9", "3279", "3279"},
      {menu, "5\b\b-7", "-7", "-7"},
      {menu, "10\b0", "10", "10"},
      {count, "123456789", "123456789", "123456789"},
      {count, "9223372036854775807", "9223372036854775807", "9223372036854775807"},
      {count, "92233720368547758070", "9223372036854775807", "9223372036854775807"},
      {count, "9223372036854775808", "922337203685477580", "922337203685477580"},
      {count, "-9223372036854775808", "-9223372036854775808", "-9223372036854775808"},
      {count, "-9223372036854775809", "-922337203685477580", "-922337203685477580"},
  });
}

TEST(LineEditor, EntryStopsAt255Characters) {
  const std::string full(255, 'a');
  expect_cases({
      {EntryPurpose::answer, std::string(300, 'a'), full, full},
      {EntryPurpose::answer, std::string(300, 'a') + "\bb", full.substr(1) + "b", full.substr(1) + "b"},
      {EntryPurpose::answer, "\"" + std::string(300, ','), "\"" + std::string(254, ','), std::string(254, ',')},
  });
}

TEST(LineEditor, ReportsWhatEachKeyDid) {
  LineEditor editor(EntryPurpose::menu_choice);
  EXPECT_EQ(editor.press(Key::backspace()), KeyEffect::refused);
  EXPECT_EQ(editor.press(Key::character('0')), KeyEffect::added);
  EXPECT_EQ(editor.press(Key::character('1')), KeyEffect::refused);
  EXPECT_EQ(editor.press(Key::backspace()), KeyEffect::removed);
  EXPECT_EQ(editor.press(Key::enter()), KeyEffect::finished);
  EXPECT_EQ(editor.press(Key::character('1')), KeyEffect::refused);
  EXPECT_EQ(editor.entry(), "");
}

TEST(LineEditor, ByteCoding) {
  EXPECT_EQ(key_from_byte('\r').kind, Key::Kind::enter);
  EXPECT_EQ(key_from_byte('\n').kind, Key::Kind::enter);
  EXPECT_EQ(key_from_byte('\b').kind, Key::Kind::backspace);
  EXPECT_EQ(key_from_byte('\x7f').kind, Key::Kind::backspace);
  EXPECT_EQ(key_from_byte('q').kind, Key::Kind::character);
}

}  // namespace
}  // namespace zantrix
