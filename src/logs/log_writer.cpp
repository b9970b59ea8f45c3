/*
 * Turns a log's enum value into its file name, performs the store operation and reports a failure
 * as a message instead of passing it to the caller.
 */
#include "logs/log_writer.hpp"

#include <string>

namespace zantrix {
namespace {

const char* name_of(LogFile log) { return log == LogFile::game_log ? kGameLogName : kBoardLogName; }

void note_outcome(GameFiles files, const std::string& name, bool written) {
  if (written) return;
  // The file's kind is looked up only after a failure, to choose the message that fits.
  const bool link = files.store().kind_of(name) == FileKind::link;
  files.report(link ? link_problem(name) : "Cannot write " + name + "; the game goes on without it.");
}

}  // namespace

void empty_log(GameFiles files, LogFile log) {
  const std::string name = name_of(log);
  note_outcome(files, name, files.store().create_empty(name));
}

void append_to_log(GameFiles files, LogFile log, std::string_view entry) {
  const std::string name = name_of(log);
  note_outcome(files, name, files.store().append(name, entry));
}

}  // namespace zantrix
