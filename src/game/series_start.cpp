/*
 * Opens a series: clears the screen, shows the banner, waits for an answer, then stores the game
 * count and play speed in the game's series and empties both logs. The two numbers go through one
 * asking loop, so later steps can rely on both being above 0.
 */
#include "game/series_start.hpp"

#include "game/dialogue.hpp"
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
  // Two empty lines plus the text's own line move three rows per entry: 6, 9, 12 and so on to 21.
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
    // Clearing on each round removes the rejected answer before the question is shown again.
    platform.screen_clear();
    print_empty_lines(platform, 2);
    std::int64_t value = ask_number(platform, prompt, InputTarget::int64);
    // For the play speed 0 becomes 123456789; for the game count it stays 0, so the question is
    // repeated, as it is for a negative number.
    if (value == 0) value = value_for_zero;
    if (value > 0) return value;
  }
}

}  // namespace

void series_start(Game& game, Platform& platform) {
  screen_start_up(platform);
  print_banner(platform);
  ask_text(platform, " PRESS (ENTER) TO START PROGRAM! ");  // any answer starts
  game.series.games_left = ask_positive(platform, " ENTER HOW MANY GAMES TO PLAY ", 0);
  game.series.play_speed = ask_positive(platform, " ENTER THE PLAY SPEED (ENTER) = DEFAULT 123456789 ", 123456789);
  // The logs are emptied after the last question, so a program ended at one of the prompts leaves
  // their contents in place.
  clear_game_log(platform, game.file_problem_reports);
  clear_board_log(platform, game.file_problem_reports);
}

}  // namespace zantrix
