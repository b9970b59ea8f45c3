#include "game/series.hpp"

#include <cassert>

#include "game/board_drawing.hpp"
#include "game/dialogue.hpp"
#include "game/first_game_menu.hpp"
#include "game/turns.hpp"
#include "learning/learned_file.hpp"
#include "learning/learned_record_writer.hpp"
#include "logs/log_files.hpp"

namespace zantrix {
namespace {

constexpr const char* kBannerRule = "QJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJQJ";

// Rows 6 to 21 of the banner, each after a tab to column 90, which wraps to column 10.
constexpr const char* kBannerLines[] = {
    "             { THE Veltro ZANTRIX PROGRAM V(7X6) }  ", "            ( THE STRONGEST PROGRAM IN THE WORLD! ) ",
    "              VERSION 24/04/2024 + { RISKY+ MODE } ",  "              + { TURBO LEARN! } + { PERFECT-AI } ",
    "                BY, Veltro COMPUTER SOFTWARE. ",       "   Enjoy this Milestone of a program... Orlind :) ",
};

void screen_start_up(Platform& platform) {
  platform.delay_seconds(0.05);
  platform.screen_clear();
}

void print_banner(Platform& platform) {
  print_empty_lines(platform, 2);
  platform.screen_tab_to(11);
  print_line(platform, {kBannerRule});
  for (const char* line : kBannerLines) {
    print_empty_lines(platform, 2);
    platform.screen_tab_to(90);
    print_line(platform, {line});
  }
  print_empty_lines(platform, 2);
  platform.screen_tab_to(11);
  print_line(platform, {kBannerRule});
  print_empty_lines(platform, 1);
}

// Asks until the answer is above 0.
std::int64_t ask_positive(Platform& platform, const char* prompt, std::int64_t value_for_zero) {
  for (;;) {
    platform.screen_clear();
    print_empty_lines(platform, 2);
    std::int64_t value = ask_number(platform, prompt, EntryPurpose::count);
    if (value == 0) value = value_for_zero;
    if (value > 0) return value;
  }
}

Step turn(Game& game, Platform& platform, Side side) {
  assert(game.series.game_type && "turns come after the game type is chosen");
  switch (player_of(game.series.game_type.value_or(GameType::human_vs_human), side)) {
    case PlayerKind::human:
      return human_turn(game, platform, side);
    case PlayerKind::computer:
      return computer_turn(game, platform, side);
    case PlayerKind::random:
      return random_turn(game, platform, side);
  }
  return Step::game_end;
}

}  // namespace

void main_program(Game& game, Platform& platform) {
  for (;;) {
    series_start(game, platform);
    Step step = Step::game_start;
    while (step != Step::series_end) {
      // Between two steps, never inside one: a close request ends the program here, and a
      // stop key or a new terminal size is acted on.
      platform.poll();
      step = run_step(step, game, platform);
    }
    series_end(game, platform);
  }
}

void series_start(Game& game, Platform& platform) {
  screen_start_up(platform);
  print_banner(platform);
  ask_text(platform, " PRESS (ENTER) TO START PROGRAM! ");  // any answer starts
  game.series.games_left = ask_positive(platform, " ENTER HOW MANY GAMES TO PLAY ", 0);
  game.series.play_speed = ask_positive(platform, " ENTER THE PLAY SPEED (ENTER) = DEFAULT 123456789 ", 123456789);
  clear_game_log(game_files(platform));
  clear_board_log(game_files(platform));
}

Step run_step(Step step, Game& game, Platform& platform) {
  switch (step) {
    case Step::game_start:
      return game_start(game, platform);
    case Step::first_game_menu:
      return first_game_menu(game, platform);
    case Step::x_turn:
      return turn(game, platform, Side::X);
    case Step::o_turn:
      return turn(game, platform, Side::O);
    case Step::game_end:
      return game_end(game, platform);
    case Step::series_end:
      break;
  }
  return Step::series_end;
}

Step game_start(Game& game, Platform& platform) {
  platform.screen_clear();
  reset_for_new_game(game);
  if (game.series.game_type) {
    draw_board(game.board, platform);
    if (const std::optional<Side> first = game.series.next_first_mover) return turn_of(*first);
  }
  return Step::first_game_menu;
}

Step game_end(Game& game, Platform& platform) {
  Series& series = game.series;
  --series.games_left;
  // Turns end the game only on a result; without one it counts as drawn.
  const GameResult result = game.result.value_or(GameResult{});
  series.last_result = result;
  if (result.winner) {
    ++series.wins[*result.winner];
  } else {
    ++series.draws;
  }
  play_speed_delay(series.play_speed, platform);
  if (result.winner) {
    // The computer's moves keep its own sides' indexes up to their files; the others are
    // brought up here, so that the append reads a file whole at most once per series.
    for (const Side side : {Side::X, Side::O})
      if (player_of(series.game_type.value_or(GameType::human_vs_human), side) != PlayerKind::computer)
        keep_learned_index_for_append(learned_file_handle(game, platform, side));
    const PerSide<std::optional<LearnedAppend>> appended =
        learn_won_game(game_files(platform), game.board, *result.winner, game.learned_indexes);
    // The indexes take the game's own records as written, without reading the files again.
    for (const Side side : {Side::X, Side::O})
      if (const std::optional<LearnedAppend>& append = appended[side])
        game.learned_indexes[side].take_own_append(append->name, append->bytes, append->status);
  }
  ++series.games_played;
  const GameFiles files = game_files(platform);
  log_final_board(files, series.games_played, game.board);
  log_game_separator(files);
  log_board_separator(files);
  return series.games_left > 0 ? Step::game_start : Step::series_end;
}

void series_end(Game& game, Platform& platform) {
  // Each file is totalled in turn from 0, so the summary shows the O file's total; the X
  // file is still read, as its problems are told here too.
  learned_total(learned_file_handle(game, platform, Side::X));
  const std::int64_t learned = learned_total(learned_file_handle(game, platform, Side::O));

  const Series& series = game.series;
  const Board& board = game.board;
  print_pieces(platform, {"          WINS(O) ="});
  print_number(platform, series.wins[Side::O]);
  print_pieces(platform, {"  WINS(X) ="});
  print_number(platform, series.wins[Side::X]);
  print_pieces(platform, {"  DRAWS ="});
  print_number(platform, series.draws);
  print_pieces(platform, {"  GAMES ="});
  print_number(platform, series.games_played);
  print_line(platform, {});
  print_pieces(platform, {"          LAST MOVE = (", last_move_text(board), ")",
                          "  LAST RESULT = ", result_text(series.last_result), "  LEARN(TT) ="});
  print_number(platform, learned);
  print_line(platform, {});

  const std::string again = ask_text(platform, "          PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ");
  if (again == "Q" || again == "q") platform.program_end();
  platform.reset_for_restart();
  reset_for_restart(game);
}

}  // namespace zantrix
