#include "learning/learn_file_open.hpp"

#include "learning/learn_files.hpp"

namespace zantrix {

bool refresh_learned_index(Platform& platform, FileProblemReports& reports, Side side, LearnedIndex& index) {
  const std::string name = learn_file_of(side);
  FileStore& files = platform.files();
  const FileKind kind = files.kind_of(name);
  if (kind == FileKind::regular && index.refresh(files, name)) return true;
  index.clear();
  // A missing file and a folder, pipe or device under the name read as a file without
  // records and are no problem; only a file that is there but unreadable, and a link, are.
  if (kind == FileKind::regular || kind == FileKind::link) report_unusable_learn_file(platform, reports, name, kind);
  return false;
}

void report_unusable_learn_file(Platform& platform, FileProblemReports& reports, const std::string& name,
                                FileKind kind) {
  reports.report(platform, name,
                 kind == FileKind::link ? link_problem(name)
                                        : "Cannot read " + name + "; the game goes on as if it held no records.");
}

}  // namespace zantrix
