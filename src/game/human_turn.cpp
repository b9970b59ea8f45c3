/*
 * Runs a person's turn, asking until the entry names a legal cell, then plays it and passes the
 * turn to the other side.
 */
#include <cctype>

#include "game/board_drawing.hpp"
#include "game/dialogue.hpp"
#include "game/play_move.hpp"
#include "game/status_lines.hpp"
#include "game/turns.hpp"

namespace zantrix {
namespace {

// Only a label with a lower-case column letter is taken in upper case ("d1" -> "D1").
void upper_case_column(std::string& entry) {
  // The letter is raised only when the whole label fits the board, so "h1" or "d7" stays as typed.
  if (entry.size() == 2 && entry[0] >= 'a' && entry[0] <= 'g' && entry[1] >= '1' && entry[1] <= '6')
    entry[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
}

}  // namespace

Step human_turn(Game& game, Platform& platform, Side side) {
  if (turn_start(game, side)) return Step::game_end;
  const std::string prompt = std::string(" HUMAN(") + mark_of(side) + ") MOVE! ENTER (A-G) & (1-6) FOR YOUR MOVE ";
  for (;;) {
    print_status_prefix(game.board, platform);
    std::string entry = ask_text(platform, prompt);
    upper_case_column(entry);
    // Parsing comes first, so legality is tested only on a real cell.
    if (const std::optional<Cell> cell = Cell::parse(entry); cell && game.board.is_legal(*cell)) {
      play_move(game, platform, *cell, side);
      return turn_of(other(side));
    }
    // A refused entry changes nothing in the game; the board is redrawn before the question
    // returns.
    draw_board(game.board, platform);
  }
}

}  // namespace zantrix
