#include "learning/learn_file_open.hpp"

#include "learning/learn_files.hpp"

namespace zantrix {

bool refresh_learned_index(Platform& platform, FileProblemReports& reports, Side side, LearnedIndex& index) {
  const std::string name = learn_file_of(side);
  FileStore& files = platform.files();
  const FileKind kind = files.kind_of(name);
  if (kind == FileKind::regular && index.refresh(files, name)) return true;
  index.clear();
  if (kind != FileKind::missing) report_unusable_learn_file(platform, reports, name, kind);
  return false;
}

void report_unusable_learn_file(Platform& platform, FileProblemReports& reports, const std::string& name,
                                FileKind kind) {
  reports.report(platform, name,
                 kind == FileKind::link ? link_problem(name)
                                        : "Cannot read " + name + "; the game goes on as if it held no records.");
}

}  // namespace zantrix
