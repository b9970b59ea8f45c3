/*
 * Builds the game's screen text and questions from a few printing forms. Statements go out piece
 * by piece, each fitted by its own length, while prompts are printed unfitted and followed by one
 * entry. Both question functions share one helper, so the stop check applies to text and number
 * answers alike.
 */
#include "game/dialogue.hpp"

#include <charconv>

#include "board/number_text.hpp"

namespace zantrix {

void print_pieces(Platform& platform, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    platform.screen_fit_line(piece.size());
    platform.screen_print(piece, false);
  }
}

void print_line(Platform& platform, std::initializer_list<std::string_view> pieces) {
  print_pieces(platform, pieces);
  platform.screen_print("", true);
}

void print_empty_lines(Platform& platform, int count) {
  for (int i = 0; i < count; ++i) platform.screen_print("", true);
}

void print_number(Platform& platform, std::int64_t value) { print_pieces(platform, {whole_number_text(value)}); }

namespace {

std::string ask(Platform& platform, std::string_view prompt, EntryPurpose purpose) {
  platform.screen_print(prompt, false);
  platform.screen_print("? ", false);
  std::string entry = platform.read_entry(purpose);
  // Checked before the entry is used, so a caller that repeats its question until the answer is
  // valid cannot loop on after the input has ended.
  if (platform.stop_requested()) platform.program_halt();
  return entry;
}

}  // namespace

std::string ask_text(Platform& platform, std::string_view prompt) {
  return ask(platform, prompt, EntryPurpose::answer);
}

std::int64_t ask_number(Platform& platform, std::string_view prompt, EntryPurpose purpose) {
  const std::string entry = ask(platform, prompt, purpose);
  std::int64_t value = 0;
  // The line editor only lets a whole number of its purpose's range through; anything else
  // (which it should never pass) reads as the empty entry.
  const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
  // The whole entry must be a number: an empty entry fails to parse and "12x" stops before its
  // end, so both give 0.
  if (error != std::errc{} || end != entry.data() + entry.size()) return 0;
  // Menu choices are held to the 16-bit range, so 40000 gives 0 here but is kept for any other
  // purpose.
  if (purpose == EntryPurpose::menu_choice && (value < -32768 || value > 32767)) return 0;
  return value;
}

std::string last_move_text(const Board& board) {
  const std::optional<Cell> cell = board.last_move();
  if (!cell) return "";
  // The early return above covers the empty board, so a last mover exists when it is dereferenced
  // here.
  return cell->label() + mark_of(*board.last_mover()) + decimal_text(board.move_count(), 2);
}

void print_status_prefix(const Board& board, Platform& platform) {
  print_pieces(platform, {"  LAST MOVE = (", last_move_text(board), ")"});
}

void print_thinking_line(const Game& game, Platform& platform, std::string_view thinking) {
  print_status_prefix(game.board, platform);
  print_pieces(platform, {thinking});
  // The game under way is not yet counted in games_played, so the first game of a series shows as
  // 1.
  print_number(platform, game.series.games_played + 1);
  print_line(platform, {") LAST(GM) ", result_text(game.series.last_result)});
}

}  // namespace zantrix
