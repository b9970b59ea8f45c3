#include "platform/terminal_key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zantrix {
namespace {

// The editor keys, written as bytes: a character as itself, Enter as "\n", Backspace as "\b".
void write_key(std::string& out, const std::optional<Key>& key) {
  if (!key) return;
  switch (key->kind) {
    case Key::Kind::character:
      out += key->ch;
      break;
    case Key::Kind::enter:
      out += '\n';
      break;
    case Key::Kind::backspace:
      out += '\b';
      break;
  }
}

// Each burst is what arrives together; the input pauses after it.
std::string typed(const std::vector<std::string>& bursts) {
  TerminalKeyDecoder decoder;
  std::string out;
  for (const std::string& burst : bursts) {
    for (const char byte : burst) write_key(out, decoder.take(byte));
    decoder.pause();
  }
  return out;
}

TEST(TerminalKeyDecoder, DecodesTheKeypadAndDropsEveryOtherSequenceWhole) {
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    std::string keys;
  };
  const Case cases[]{
      {"plain keys", {"12a\r\x7f\b\n"}, "12a\n\b\b\n"},
      {"keypad Enter", {"5\x1bOM"}, "5\n"},
      {"keypad digits and operators", {"\x1bOq\x1bOy\x1bOp\x1bOm\x1bOn\x1bOj\x1bOk\x1bOl\x1bOo\x1bOX"}, "190-.*+,/="},
      {"bracketed paste", {"\x1b[200~D1\x1b[201~"}, "D1"},
      {"cursor keys", {"\x1b[A\x1bOB\x1b[1;5C8"}, "8"},
      {"private mode reply", {"\x1b[?1;2c7"}, "7"},
      {"function keys", {"\x1b[15~\x1b[[A\x1bOP\x1bO2Q3"}, "3"},
      {"Alt keys",
       {"\x1bx\x1b"
        "54"},
       "4"},
      {"character set choice", {"\x1b(B2"}, "2"},
      {"control strings",
       {"\x1b]11;rgb:0/0/0\x07\x1bPq#0\x1b\\"
        "6"},
       "6"},
      {"an escape inside a control string starts a sequence", {"\x1b]abc\x1bOM"}, "\n"},
      {"a second escape starts anew", {"\x1b\x1bOM"}, "\n"},
      {"a control byte breaks a sequence off and counts", {"\x1b[12\r\x1bO\x7f"}, "\n\b"},
      {"a lone Escape swallows nothing after the pause", {"\x1b", "5"}, "5"},
      {"an unfinished sequence ends at the pause", {"\x1b[2", "12", "\x1bO", "q"}, "12q"},
  };
  for (const Case& c : cases) EXPECT_EQ(typed(c.bursts), c.keys) << c.name;
}

TEST(TerminalKeyDecoder, ANamedKeyComesWholeAndEndsASequenceUnderWay) {
  TerminalKeyDecoder decoder;
  std::string out;
  for (const char byte : std::string("\x1b[")) write_key(out, decoder.take(byte));
  write_key(out, decoder.take_named(Key::enter()));
  write_key(out, decoder.take('5'));
  EXPECT_EQ(out, "\n5");
}

// The terminal description names keypad keys by their place; what they type is what their
// sequence decodes to, which differs between terminals.
TEST(KeyOfSequence, IsTheOneKeyASequenceStandsFor) {
  struct Case {
    std::string sequence;
    std::string key;  // written as in the decoder's table; "" for no key
  };
  const Case cases[]{
      {"\x1bOw", "7"},                   // upper left of an xterm keypad
      {"\x1bOq", "1"},                   // what a VT100 description calls the upper left key
      {"\x1bOM", "\n"},                  // keypad Enter
      {"\x7f", "\b"},   {"\x1b[G", ""},  // keypad 5 of the Linux console, Num Lock off
      {"\x1b[3~", ""},                   // Delete
      {"", ""},         {"12", ""},      // two keys are not one
  };
  for (const Case& c : cases) {
    std::string out;
    write_key(out, key_of_sequence(c.sequence));
    EXPECT_EQ(out, c.key) << c.sequence;
  }
}

}  // namespace
}  // namespace zantrix
