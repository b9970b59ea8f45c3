#include "logs/log_writer.hpp"

#include <string>

namespace zantrix {
namespace {

// Sets the log's name, as every log routine does before it opens the file, and returns it.
const std::string& name_log(LogState& logs, LogFile log) {
  std::string& name = log == LogFile::game_log ? logs.game_log_name : logs.board_log_name;
  name = log == LogFile::game_log ? kGameLogName : kBoardLogName;
  return name;
}

void note_outcome(Game& game, Platform& platform, const std::string& name, bool written) {
  FileProblemReports& reports = game.file_problem_reports;
  if (written) {
    reports.forget(name);
    return;
  }
  const bool link = platform.files().kind_of(name) == FileKind::link;
  reports.report(platform, name, link ? link_problem(name) : "Cannot write " + name + "; the game goes on without it.");
}

}  // namespace

void empty_log(Game& game, Platform& platform, LogFile log) {
  const std::string& name = name_log(game.logs, log);
  note_outcome(game, platform, name, platform.files().create_empty(name));
}

void append_to_log(Game& game, Platform& platform, LogFile log, std::string_view entry) {
  const std::string& name = name_log(game.logs, log);
  note_outcome(game, platform, name, platform.files().append(name, entry));
}

}  // namespace zantrix
