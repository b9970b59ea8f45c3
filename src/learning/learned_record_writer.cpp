#include "learning/learned_record_writer.hpp"

#include "board/won_game_record.hpp"
#include "learning/learn_files.hpp"
#include "learning/learn_record.hpp"

namespace zantrix {

bool append_won_game(FileStore& files, const Board& game, Side file_side, Marks marks) {
  std::string lines;
  for (const RecordEntry& entry : won_game_record(game, marks))
    append_learn_record_line(lines, entry.board.view(), entry.cell, entry.score, 1);
  // One append for the whole game: a failure part-way leaves whole lines only. Even with
  // no record the append opens the file, which creates a missing one.
  return files.append(learn_file_of(file_side), lines);
}

std::optional<std::string> learn_won_game(FileStore& files, const Board& game, Side winner) {
  const auto marks_for = [winner](Side file_side) { return winner == file_side ? Marks::as_played : Marks::exchanged; };
  if (!append_won_game(files, game, Side::X, marks_for(Side::X)))
    return std::string("Could not append the won game to ") + kLearnFileX + "; " + kLearnFileO + " was left unchanged.";
  if (!append_won_game(files, game, Side::O, marks_for(Side::O)))
    return std::string("Could not append the won game to ") + kLearnFileO + ".";
  return std::nullopt;
}

}  // namespace zantrix
