#include "learning/learn_file_open.hpp"

#include <string>

#include "learning/learn_files.hpp"

namespace zantrix {
namespace {

void report_unusable(Platform& platform, FileProblemReports& reports, const std::string& name, FileKind kind) {
  reports.report(platform, name,
                 kind == FileKind::link ? link_problem(name)
                                        : "Cannot read " + name + "; the game goes on as if it held no records.");
}

}  // namespace

std::unique_ptr<ByteReader> open_learn_file(Platform& platform, FileProblemReports& reports, Side side) {
  const std::string name = learn_file_of(side);
  FileStore& files = platform.files();
  const FileKind kind = files.kind_of(name);
  if (kind == FileKind::missing || kind == FileKind::other) return nullptr;
  if (kind == FileKind::regular)
    if (std::unique_ptr<ByteReader> reader = files.open_read(name)) return reader;
  report_unusable(platform, reports, name, kind);
  return nullptr;
}

bool refresh_learned_index(Platform& platform, FileProblemReports& reports, Side side, LearnedIndex& index) {
  const std::string name = learn_file_of(side);
  FileStore& files = platform.files();
  const FileKind kind = files.kind_of(name);
  if (kind == FileKind::regular && index.refresh(files, name)) return true;
  index.clear();
  if (kind == FileKind::regular || kind == FileKind::link) report_unusable(platform, reports, name, kind);
  return false;
}

}  // namespace zantrix
