#include "learning/learned_record_writer.hpp"

#include <string>

#include "learning/game_record.hpp"
#include "learning/learn_record.hpp"

namespace zantrix {
namespace {

bool append_game_record(Game& game, Platform& platform, Side file_side, bool swapped) {
  LearnState& learn = game.learn;
  const BoardState& board = game.board;
  std::string& name = learn.learn_file_name[file_side];
  name = learn_file_of(file_side);
  learn.learn_count = 1;
  const MoveHistory& main = swapped ? board.board_text_swapped_history : board.board_text_history;
  const MoveHistory& exchanged = swapped ? board.board_text_history : board.board_text_swapped_history;
  std::string lines;
  for (const GameRecordEntry& entry : build_game_record(board.move_count, main, exchanged, board.move_cell_history)) {
    learn.learn_score = entry.score;
    append_learn_record_line(lines, entry.board, entry.cell, learn.learn_score, learn.learn_count);
  }
  // One append for the whole game: a failure part-way leaves whole lines only. Even with
  // no record the append opens the file, which creates a missing one.
  return platform.files().append(name, lines);
}

// A failed append loses the won game for that file, and the operator hears of every such
// loss; but a link under the file's name, which no write ever follows, is told once per series.
void report_append_failure(Game& game, Platform& platform, const std::string& name, const std::string& message) {
  if (platform.files().kind_of(name) == FileKind::link)
    game.file_problem_reports.report(platform, name, link_problem(name));
  else
    platform.report_problem(message);
}

}  // namespace

bool append_learn_records(Game& game, Platform& platform, Side file_side) {
  return append_game_record(game, platform, file_side, false);
}

bool append_swapped_learn_records(Game& game, Platform& platform, Side file_side) {
  return append_game_record(game, platform, file_side, true);
}

void learn_won_game(Game& game, Platform& platform, Side winner) {
  const bool x_won = winner == Side::X;
  const bool first_ok = x_won ? append_learn_records(game, platform, Side::X)
                              : append_swapped_learn_records(game, platform, Side::X);
  if (!first_ok) {
    report_append_failure(game, platform, kLearnFileX,
                          std::string("Could not append the won game to ") + kLearnFileX + "; " + kLearnFileO +
                              " was left unchanged.");
    return;
  }
  const bool second_ok = x_won ? append_swapped_learn_records(game, platform, Side::O)
                               : append_learn_records(game, platform, Side::O);
  if (!second_ok)
    report_append_failure(game, platform, kLearnFileO, std::string("Could not append the won game to ") + kLearnFileO + ".");
}

}  // namespace zantrix
