#include "board/apply_move.hpp"
#include "game/dialogue.hpp"
#include "game/random_choice.hpp"
#include "game/turns.hpp"

namespace zantrix {
namespace {

const std::string kFrameLine = " " + std::string(78, '#') + " ";

std::int16_t ask_game_type(Platform& platform) {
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
    const auto type = static_cast<std::int16_t>(ask_number(platform, "                          ENTER THE GAME TYPE... ", InputTarget::int16));
    if (type >= 1 && type <= 4) return type;
  }
}

void ask_opening_mode(FlowState& flow, Platform& platform) {
  for (;;) {
    platform.screen_clear();
    print_empty_lines(platform, 2);
    flow.opening_mode = ask_text(platform, " NEW! FOR MATCH MODE (ENTER = YES) FOR RISKY+ MODE (ENTER (R) ");
    if (flow.opening_mode.empty()) return;
    if (flow.opening_mode == "r") flow.opening_mode = "R";
    if (flow.opening_mode == "R") return;
  }
}

void ask_first_mover(FlowState& flow, Platform& platform) {
  const char* prompt = flow.game_type == 1 ? " ENTER WHO MOVES FIRST!  HUMAN(O) = O  QJCOMPAI(X) = X  "
                                           : " ENTER WHO MOVES FIRST!  HUMAN(O) = O  HUMAN(X) = X  ";
  for (;;) {
    platform.screen_clear();
    print_empty_lines(platform, 2);
    flow.first_mover_answer = ask_text(platform, prompt);
    if (flow.first_mover_answer == "o") flow.first_mover_answer = "O";
    if (flow.first_mover_answer == "x") flow.first_mover_answer = "X";
    if (flow.first_mover_answer == "O" || flow.first_mover_answer == "X") return;
  }
}

void draw_empty_board(Game& game, Platform& platform) {
  game.board.side.clear();
  apply_move(game, platform);
}

}  // namespace

Step first_game_menu(Game& game, Platform& platform) {
  FlowState& flow = game.flow;
  flow.game_type = ask_game_type(platform);
  if (flow.game_type != 4) ask_opening_mode(flow, platform);
  if (flow.game_type == 1 || flow.game_type == 4) {
    ask_first_mover(flow, platform);
    draw_empty_board(game, platform);
    if (flow.first_mover_answer == "O") return Step::human_o;
    return flow.game_type == 1 ? Step::computer_x : Step::human_x;
  }
  flow.random_pick = random_choice(platform, 2);
  draw_empty_board(game, platform);
  if (flow.random_pick == 1) return Step::computer_x;
  return flow.game_type == 2 ? Step::computer_o : Step::random_o;
}

}  // namespace zantrix
