#include "logs/log_writer.hpp"

#include <string>

namespace zantrix {
namespace {

const char* name_of(LogFile log) { return log == LogFile::game_log ? kGameLogName : kBoardLogName; }

void note_outcome(Platform& platform, LogProblemReports& reports, LogFile log, bool written) {
  bool& reported = log == LogFile::game_log ? reports.game_log : reports.board_log;
  if (written) {
    reported = false;
    return;
  }
  if (reported) return;
  reported = true;
  platform.report_problem(std::string("Cannot write ") + name_of(log) + "; the game goes on without it.");
}

}  // namespace

void empty_log(Platform& platform, LogProblemReports& reports, LogFile log) {
  note_outcome(platform, reports, log, platform.files().create_empty(name_of(log)));
}

void append_to_log(Platform& platform, LogProblemReports& reports, LogFile log, std::string_view entry) {
  note_outcome(platform, reports, log, platform.files().append(name_of(log), entry));
}

}  // namespace zantrix
