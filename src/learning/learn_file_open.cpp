#include "learning/learn_file_open.hpp"

#include "learning/learn_files.hpp"

namespace zantrix {

bool refresh_learned_index(const LearnedFile& learned, CheckPace pace) {
  const std::string name = learn_file_of(learned.side);
  FileStore& store = learned.files.store();
  const FileKind kind = store.kind_of(name);
  if (kind == FileKind::regular && learned.index.refresh(store, name, pace)) return true;
  learned.index.clear();
  // A missing file and a folder, pipe or device under the name read as a file without
  // records and are no problem; only a file that is there but unreadable, and a link, are.
  if (kind == FileKind::regular || kind == FileKind::link) report_unusable_learn_file(learned.files, name, kind);
  return false;
}

void report_unusable_learn_file(GameFiles files, const std::string& name, FileKind kind) {
  files.report(kind == FileKind::link ? link_problem(name)
                                      : "Cannot read " + name + "; the game goes on as if it held no records.");
}

}  // namespace zantrix
