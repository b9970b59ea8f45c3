#include "learning/learned_record_writer.hpp"

#include <utility>

#include "board/won_game_record.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_record.hpp"
#include "learning/learned_torn_line.hpp"

namespace zantrix {
namespace {

// Appends the won-game record of the game on the board (its last move won it) to the
// learned-data file of `file_side`, the boards shown with `marks`, every count 1. `whole`
// is false when the file could not be opened or written; complete lines written before a
// failure stay.
struct AppendedGame {
  bool whole = false;
  std::optional<LearnedAppend> append;
};
AppendedGame append_won_game(FileStore& files, const Board& game, Side file_side, Marks marks) {
  std::string lines;
  for (const RecordEntry& entry : won_game_record(game, marks))
    append_learned_record_line(lines, entry.board.view(), entry.cell, entry.score, 1);
  // One append for the whole game: a failure part-way leaves whole lines only. Even with
  // no record the append opens the file, which creates a missing one. A record that an
  // earlier append left torn (the program killed during its write) is cut away first.
  const LearnedTornLineCheck torn_line;
  std::string name = learned_file_name_of(file_side);
  const AppendOutcome outcome = files.append_telling_status(name, lines, &torn_line);
  if (!outcome.status) return {outcome.whole, std::nullopt};
  return {outcome.whole, LearnedAppend{std::move(name), std::move(lines), *outcome.status}};
}

// Every lost game is reported; a link under the file's name, which no write ever follows,
// is named as the cause. The reporter tells each line once per series.
void report_append_failure(GameFiles files, const std::string& name, const std::string& message) {
  files.report(files.store().kind_of(name) == FileKind::link ? link_problem(name) : message);
}

}  // namespace

PerSide<std::optional<LearnedAppend>> learn_won_game(GameFiles files, const Board& game, Side winner) {
  const auto marks_for = [winner](Side file_side) { return winner == file_side ? Marks::as_played : Marks::exchanged; };
  PerSide<std::optional<LearnedAppend>> appended;
  AppendedGame x = append_won_game(files.store(), game, Side::X, marks_for(Side::X));
  if (!x.whole) {
    report_append_failure(files, kLearnedFileX,
                          std::string("Could not append the won game to ") + kLearnedFileX + "; " + kLearnedFileO +
                              " was left unchanged.");
    return appended;
  }
  appended[Side::X] = std::move(x.append);
  AppendedGame o = append_won_game(files.store(), game, Side::O, marks_for(Side::O));
  if (!o.whole)
    report_append_failure(files, kLearnedFileO, std::string("Could not append the won game to ") + kLearnedFileO + ".");
  appended[Side::O] = std::move(o.append);
  return appended;
}

}  // namespace zantrix
