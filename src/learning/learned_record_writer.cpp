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
    platform.report_problem(std::string("Could not append the won game to ") + kLearnFileX + "; " + kLearnFileO +
                            " was left unchanged.");
    return;
  }
  const bool second_ok = x_won ? append_swapped_learn_records(game, platform, Side::O)
                               : append_learn_records(game, platform, Side::O);
  if (!second_ok) platform.report_problem(std::string("Could not append the won game to ") + kLearnFileO + ".");
}

}  // namespace zantrix
