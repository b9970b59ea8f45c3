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

void note_outcome(Game& game, Platform& platform, LogFile log, bool written) {
  bool& reported = log == LogFile::game_log ? game.log_problem_reports.game_log : game.log_problem_reports.board_log;
  if (written) {
    reported = false;
    return;
  }
  if (reported) return;
  reported = true;
  const std::string& name = log == LogFile::game_log ? game.logs.game_log_name : game.logs.board_log_name;
  platform.report_problem("Cannot write " + name + "; the game goes on without it.");
}

}  // namespace

void empty_log(Game& game, Platform& platform, LogFile log) {
  const bool written = platform.files().create_empty(name_log(game.logs, log));
  note_outcome(game, platform, log, written);
}

void append_to_log(Game& game, Platform& platform, LogFile log, std::string_view entry) {
  const bool written = platform.files().append(name_log(game.logs, log), entry);
  note_outcome(game, platform, log, written);
}

}  // namespace zantrix
