/*
 * Decodes terminal input one byte at a time with a state machine whose only memory is state_. Each
 * byte enters through take, which gives a key once one is complete and nothing while a sequence is
 * under way or being dropped. Bytes outside a sequence go to plain; break_off sends a byte that
 * does not fit back there. key_of_sequence runs a fresh decoder over a whole sequence, so it
 * leaves live input alone.
 */
#include "platform/terminal_key_decoder.hpp"

#include <string_view>

namespace zantrix {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';

// A byte above 0x7f lies outside all the ranges used here, whether char is signed or not, so it
// breaks off a sequence.
bool in_range(char byte, char low, char high) { return byte >= low && byte <= high; }
bool parameter_byte(char byte) { return in_range(byte, '0', '?'); }
bool intermediate_byte(char byte) { return in_range(byte, ' ', '/'); }
bool final_byte(char byte) { return in_range(byte, '@', '~'); }

// The characters of the application keypad, by the final byte of their ESC O sequence:
// "0" to "9" on p to y, then * + , - . / and =.
std::optional<char> keypad_character(char final) {
  if (in_range(final, 'p', 'y')) return static_cast<char>('0' + (final - 'p'));
  constexpr std::string_view finals = "jklmnoX";
  // Pairs with finals by position, so both must keep the same order and length: k, at index 1,
  // gives +.
  constexpr std::string_view characters = "*+,-./=";
  const auto at = finals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return characters[at];
}

}  // namespace

std::optional<Key> TerminalKeyDecoder::plain(char byte) {
  if (byte == kEscape) {
    state_ = State::escape;
    return std::nullopt;
  }
  return key_from_byte(byte);
}

std::optional<Key> TerminalKeyDecoder::break_off(char byte) {
  // The reset comes first because plain changes the state only for an escape: after ESC ESC the
  // second one starts a new sequence.
  state_ = State::ground;
  return plain(byte);
}

std::optional<Key> TerminalKeyDecoder::take(char byte) {
  switch (state_) {
    case State::ground:
      return plain(byte);
    case State::escape:
      if (byte == '[') {
        state_ = State::control_start;
      } else if (byte == 'O') {
        state_ = State::keypad;
      } else if (byte == 'P' || byte == ']' || byte == 'X' || byte == '^' || byte == '_') {
        state_ = State::string;
      } else if (intermediate_byte(byte)) {
        state_ = State::escape_more;
      } else if (in_range(byte, '0', '~')) {
        state_ = State::ground;  // an Alt key, or a sequence of two bytes
      } else {
        return break_off(byte);
      }
      return std::nullopt;
    case State::escape_more:
      if (intermediate_byte(byte)) return std::nullopt;
      if (in_range(byte, '0', '~')) {
        state_ = State::ground;
        return std::nullopt;
      }
      return break_off(byte);
    case State::control_start:
      if (byte == '[') {
        state_ = State::control_bracket;
        return std::nullopt;
      }
      state_ = State::control;
      // The same byte may already be the final one: in ESC [ A the A must end the sequence here,
      // or the next typed key would be swallowed as its end.
      [[fallthrough]];
    case State::control:
      if (parameter_byte(byte) || intermediate_byte(byte)) return std::nullopt;
      if (final_byte(byte)) {
        state_ = State::ground;
        return std::nullopt;
      }
      return break_off(byte);
    case State::control_bracket:
      if (in_range(byte, ' ', '~')) {
        state_ = State::ground;
        return std::nullopt;
      }
      return break_off(byte);
    case State::keypad:
      if (parameter_byte(byte)) return std::nullopt;  // a modifier such as ESC O 2 P
      if (final_byte(byte)) {
        state_ = State::ground;
        if (byte == 'M') return Key::enter();
        if (const std::optional<char> c = keypad_character(byte)) return Key::character(*c);
        return std::nullopt;
      }
      return break_off(byte);
    case State::string:
      // Everything else is swallowed, line ends included.
      if (byte == kBell) state_ = State::ground;
      if (byte == kEscape) state_ = State::string_escape;
      return std::nullopt;
    case State::string_escape:
      if (byte == '\\') {
        state_ = State::ground;
        return std::nullopt;
      }
      // No string terminator: the escape began a sequence of its own.
      state_ = State::escape;
      // Goes one level deep only, as the escape state never calls take: ESC O M inside a string
      // still gives Enter.
      return take(byte);
  }
  return std::nullopt;
}

std::optional<Key> key_of_sequence(std::string_view sequence) {
  TerminalKeyDecoder decoder;
  std::optional<Key> only;
  int keys = 0;
  for (const char byte : sequence) {
    if (const std::optional<Key> key = decoder.take(byte)) {
      only = key;
      ++keys;
    }
  }
  // A sequence left unfinished counts no key and so gives nothing.
  if (keys != 1) return std::nullopt;
  return only;
}

}  // namespace zantrix
