/*
 * Asks the questions that open a series and turns the answers into the first step to run. Each
 * question clears the screen and repeats until its answer is valid, so the callers get only usable
 * values. The game type comes first because it decides which later questions are asked; the type
 * and opening mode are stored in the series, while the first mover is only passed on through the
 * returned step.
 */
#include "game/first_game_menu.hpp"

#include "game/board_drawing.hpp"
#include "game/computer_choice.hpp"
#include "game/dialogue.hpp"
#include "game/opening_mode.hpp"

namespace zantrix {
namespace {

const std::string kFrameLine = " " + std::string(78, '#') + " ";

GameType ask_game_type(Platform& platform) {
  for (;;) {
    platform.screen_clear();
    print_empty_lines(platform, 2);
    print_line(platform, {kFrameLine});
    print_empty_lines(platform, 2);
    print_line(platform, {"                               <( THE ENGINE ROOM )> "});
    print_empty_lines(platform, 2);
    print_line(platform, {"           HUMAN(O) V QJCOMPAI(X) = 1    :   QJCOMPAI(O) V QJCOMPAI(X) = 2 "});
    print_empty_lines(platform, 1);
    print_line(platform, {"           RANDOM(O) V QJCOMPAI(X) = 3   :   HUMAN(O) V HUMAN(X) = 4 "});
    print_empty_lines(platform, 2);
    print_line(platform, {kFrameLine});
    print_empty_lines(platform, 1);
    const std::int64_t type =
        ask_number(platform, "                          ENTER THE GAME TYPE... ", EntryPurpose::menu_choice);
    // The range test makes the cast valid, as the enumerators are numbered 1 to 4. An empty or
    // unreadable entry arrives as 0 and shows the menu again.
    if (type >= 1 && type <= 4) return static_cast<GameType>(type);
  }
}

OpeningMode ask_opening_mode(Platform& platform) {
  for (;;) {
    platform.screen_clear();
    print_empty_lines(platform, 2);
    const std::string answer = ask_text(platform, " NEW! FOR MATCH MODE (ENTER = YES) FOR RISKY+ MODE (ENTER (R) ");
    // Enter alone chooses match mode; any other text but R or r asks again.
    if (answer.empty()) return OpeningMode::match;
    if (answer == "R" || answer == "r") return OpeningMode::risky;
  }
}

// Called only for the two game types with a person in them, so every type but the first can take
// the prompt for two humans. An empty answer has no default here and repeats the question.
Side ask_first_mover(GameType type, Platform& platform) {
  const char* prompt = type == GameType::human_o_vs_computer_x
                           ? " ENTER WHO MOVES FIRST!  HUMAN(O) = O  QJCOMPAI(X) = X  "
                           : " ENTER WHO MOVES FIRST!  HUMAN(O) = O  HUMAN(X) = X  ";
  for (;;) {
    platform.screen_clear();
    print_empty_lines(platform, 2);
    const std::string answer = ask_text(platform, prompt);
    if (answer == "O" || answer == "o") return Side::O;
    if (answer == "X" || answer == "x") return Side::X;
  }
}

// Who moves first when no person plays: 1 for X.
Side coin_toss(RandomSource& source) { return random_choice(source, 2) == 1 ? Side::X : Side::O; }

}  // namespace

Step first_game_menu(Game& game, Platform& platform) {
  Series& series = game.series;
  const GameType type = ask_game_type(platform);
  series.game_type = type;
  // With two humans no opening is drawn, so the mode keeps the value it had.
  if (type != GameType::human_vs_human) series.opening_mode = ask_opening_mode(platform);
  const bool person_plays = type == GameType::human_o_vs_computer_x || type == GameType::human_vs_human;
  const Side first = person_plays ? ask_first_mover(type, platform) : coin_toss(platform);
  // The questions have cleared the screen, so the empty board is drawn again before the first
  // turn.
  draw_board(game.board, platform);
  return turn_of(first);
}

}  // namespace zantrix
