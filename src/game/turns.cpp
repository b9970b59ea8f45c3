#include "game/turns.hpp"

#include <cassert>
#include <cctype>
#include <limits>

#include "game/board_drawing.hpp"
#include "game/computer_choice.hpp"
#include "game/dialogue.hpp"
#include "logs/game_log.hpp"
#include "player/position_evaluation.hpp"

namespace zantrix {
namespace {

// Only a label with a lower-case column letter is taken in upper case ("d1" -> "D1").
void upper_case_column(std::string& entry) {
  if (entry.size() == 2 && entry[0] >= 'a' && entry[0] <= 'g' && entry[1] >= '1' && entry[1] <= '6')
    entry[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
}

// How many counts pass between two poll points: about a millisecond of counting, so a
// pause of any length ends, suspends or follows a resize promptly while the look itself
// costs nothing.
constexpr std::int64_t kCountsBetweenPolls = std::int64_t{1} << 20;

}  // namespace

Step human_turn(Game& game, Platform& platform, Side side) {
  if (game_is_over(game)) return Step::game_end;
  begin_turn(game, side);
  const std::string prompt = std::string(" HUMAN(") + mark_of(side) + ") MOVE! ENTER (A-G) & (1-6) FOR YOUR MOVE ";
  for (;;) {
    print_status_prefix(game.board, platform);
    std::string entry = ask_text(platform, prompt);
    upper_case_column(entry);
    if (const std::optional<Cell> cell = Cell::parse(entry); cell && game.board.is_legal(*cell)) {
      play_move(game, platform, *cell, side);
      return turn_of(other(side));
    }
    draw_board(game.board, platform);
  }
}

Step computer_turn(Game& game, Platform& platform, Side side) {
  if (game_is_over(game)) return Step::game_end;
  begin_turn(game, side);
  print_thinking_line(game, platform, std::string(" QJCOMPAI(") + mark_of(side) + ") THINKING!....GMS(");
  play_speed_delay(game.series.play_speed, platform);

  const std::optional<Cell> cell = computer_cell(game, platform, side);
  assert(cell && "a game that goes on has a free cell");
  if (!cell) return Step::game_end;
  play_move(game, platform, *cell, side);
  return turn_of(other(side));
}

Step random_turn(Game& game, Platform& platform, Side side) {
  if (game_is_over(game)) return Step::game_end;
  begin_turn(game, side);
  print_thinking_line(game, platform, std::string(" RANDOM(") + mark_of(side) + ") THINKING!......GMS(");
  play_speed_delay(game.series.play_speed, platform);
  play_speed_delay(game.series.play_speed, platform);
  // The game is not over, so some column has room and its lowest free cell can be drawn.
  play_move(game, platform, random_mover_cell(game.board, platform), side);
  return turn_of(other(side));
}

void begin_turn(Game& game, Side side) { game.avoid_flags[side] = {}; }

void play_move(Game& game, Platform& platform, Cell cell, Side side) {
  Board& board = game.board;
  board.play(cell, side);
  draw_board(board, platform);
  if (board.move_count() == 1) game.series.next_first_mover = other(side);
  log_move(game_files(platform), game.series.games_played + 1, board, position_shares(board, game.avoid_flags));
  game.result = result_of(board);
}

std::int64_t play_speed_delay(std::int64_t play_speed, Platform& platform) {
  // The status line the turn printed must be in sight while the count runs.
  platform.flush_screen();
  const std::int64_t end = play_speed;
  std::int64_t counter = 1;
  while (counter <= end) {
    // The counter must never wrap, even when the end value is the largest 64-bit value.
    if (counter == std::numeric_limits<std::int64_t>::max()) break;
    ++counter;
    // An empty asm that claims to change the counter keeps the compiler from folding the
    // loop into one assignment: the pause is the counting itself.
    asm volatile("" : "+r"(counter));
    if ((counter & (kCountsBetweenPolls - 1)) == 0) platform.poll();
  }
  return counter;
}

}  // namespace zantrix
