#include "logs/log_writer.hpp"

#include <string>

namespace zantrix {
namespace {

const char* name_of(LogFile log) { return log == LogFile::game_log ? kGameLogName : kBoardLogName; }

void note_outcome(Platform& platform, FileProblemReports& reports, const std::string& name, bool written) {
  if (written) {
    reports.forget(name);
    return;
  }
  const bool link = platform.files().kind_of(name) == FileKind::link;
  reports.report(platform, name, link ? link_problem(name) : "Cannot write " + name + "; the game goes on without it.");
}

}  // namespace

void empty_log(Platform& platform, FileProblemReports& reports, LogFile log) {
  const std::string name = name_of(log);
  note_outcome(platform, reports, name, platform.files().create_empty(name));
}

void append_to_log(Platform& platform, FileProblemReports& reports, LogFile log, std::string_view entry) {
  const std::string name = name_of(log);
  note_outcome(platform, reports, name, platform.files().append(name, entry));
}

}  // namespace zantrix
