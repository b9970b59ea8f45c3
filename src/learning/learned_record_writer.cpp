#include "learning/learned_record_writer.hpp"

#include <utility>

#include "board/won_game_record.hpp"
#include "learning/learned_file_ending.hpp"
#include "learning/learned_file_names.hpp"
#include "learning/learned_record.hpp"

namespace zantrix {
namespace {

// Tells what the append did to the file's end, or why its records are never read; the
// reporter tells each line once per series.
void report_ending(GameFiles files, const std::string& name, const std::optional<LearnedEnding>& found,
                   const AppendOutcome& outcome) {
  if (!found) return;
  const auto text = [](std::uint64_t n) { return std::to_string(n); };
  if (found->read_up_to) {
    const std::uint64_t up_to = *found->read_up_to;
    files.report(name + " is read only up to byte " + text(up_to) + ", where " +
                 (found->stopped_by_number ? "a number out of range stops" : "a byte 26 ends") +
                 " its reading; the records after it, the won games added included, are never read.");
  }
  if (outcome.cut > 0) {
    const std::uint64_t first = found->size - outcome.cut + 1;
    const std::string bytes = outcome.cut == 1 ? "byte of " + name + " (byte " + text(first)
                                               : text(outcome.cut) + " bytes of " + name + " (bytes " + text(first) +
                                                     " to " + text(found->size);
    files.report("Cut the last " + bytes +
                 "), which no reading takes, so that the won game's records are read as written.");
  }
  if (outcome.line_end_added)
    files.report("Ended the last line of " + name + " (after byte " + text(found->mend.keep) +
                 ") with CR LF, so that the won game's records are read as written.");
}

// Appends the won-game record of the game on the board (its last move won it) to the
// learned-data file of `file_side`, the boards shown with `marks`, every count 1. `whole`
// is false when the file could not be opened or written; complete lines written before a
// failure stay.
struct AppendedGame {
  bool whole = false;
  std::optional<LearnedAppend> append;
};
AppendedGame append_won_game(GameFiles files, const Board& game, Side file_side, Marks marks,
                             const LearnedIndex* known) {
  std::string lines;
  for (const RecordEntry& entry : won_game_record(game, marks))
    append_learned_record_line(lines, entry.board.view(), entry.cell, entry.score, 1);
  // One append for the whole game: a failure part-way leaves whole lines only. Even with
  // no record the append opens the file, which creates a missing one. The file's end is
  // mended first, so that the records are read where they are written.
  std::string name = learned_file_name_of(file_side);
  const LearnedEndingCheck ending(name, known);
  const AppendOutcome outcome = files.store().append_telling_status(name, lines, &ending);
  report_ending(files, name, ending.found(), outcome);
  if (!outcome.status) return {outcome.whole, std::nullopt};
  return {outcome.whole, LearnedAppend{std::move(name), std::move(lines), *outcome.status}};
}

// Every lost game is reported; a link under the file's name, which no write ever follows,
// is named as the cause. The reporter tells each line once per series.
void report_append_failure(GameFiles files, const std::string& name, const std::string& message) {
  files.report(files.store().kind_of(name) == FileKind::link ? link_problem(name) : message);
}

PerSide<std::optional<LearnedAppend>> append_to_both_files(GameFiles files, const Board& game, Side winner,
                                                           const PerSide<const LearnedIndex*>& known) {
  const auto marks_for = [winner](Side file_side) { return winner == file_side ? Marks::as_played : Marks::exchanged; };
  PerSide<std::optional<LearnedAppend>> appended;
  AppendedGame x = append_won_game(files, game, Side::X, marks_for(Side::X), known[Side::X]);
  if (!x.whole) {
    report_append_failure(files, kLearnedFileX,
                          std::string("Could not append the won game to ") + kLearnedFileX + "; " + kLearnedFileO +
                              " was left unchanged.");
    return appended;
  }
  appended[Side::X] = std::move(x.append);
  AppendedGame o = append_won_game(files, game, Side::O, marks_for(Side::O), known[Side::O]);
  if (!o.whole)
    report_append_failure(files, kLearnedFileO, std::string("Could not append the won game to ") + kLearnedFileO + ".");
  appended[Side::O] = std::move(o.append);
  return appended;
}

}  // namespace

PerSide<std::optional<LearnedAppend>> learn_won_game(GameFiles files, const Board& game, Side winner) {
  return append_to_both_files(files, game, winner, {});
}

PerSide<std::optional<LearnedAppend>> learn_won_game(GameFiles files, const Board& game, Side winner,
                                                     const PerSide<LearnedIndex>& known) {
  PerSide<const LearnedIndex*> indexes;
  for (const Side side : {Side::X, Side::O}) indexes[side] = &known[side];
  return append_to_both_files(files, game, winner, indexes);
}

}  // namespace zantrix
