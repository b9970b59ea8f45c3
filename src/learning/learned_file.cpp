#include "learning/learned_file.hpp"

#include "learning/learned_file_names.hpp"

namespace zantrix {
namespace {

// An index that could not follow its file holds nothing of it.
bool refreshed_or_cleared(const LearnedFileHandle& learned, const std::string& name, RefreshPace pace) {
  if (learned.index.refresh(learned.files.store(), name, pace)) return true;
  learned.index.clear();
  return false;
}

}  // namespace

bool refresh_learned_index(const LearnedFileHandle& learned, RefreshPace pace) {
  const std::string name = learned_file_name_of(learned.side);
  FileStore& store = learned.files.store();
  // The index uses only a regular file, which its refresh finds out for itself: what is
  // under the name is asked only when that failed, to tell why. A file that another game
  // made after the refresh found none is read now rather than told unreadable.
  for (bool asked_again = false;; asked_again = true) {
    if (refreshed_or_cleared(learned, name, pace)) return true;
    // A missing file and a folder, pipe or device under the name read as a file without
    // records and are no problem; only a file that is there but unreadable, and a link, are.
    const FileKind kind = store.kind_of(name);
    if (kind == FileKind::regular && !asked_again) continue;
    if (kind == FileKind::regular || kind == FileKind::link) report_unusable_learned_file(learned.files, name, kind);
    return false;
  }
}

void keep_learned_index_for_append(const LearnedFileHandle& learned) {
  refreshed_or_cleared(learned, learned_file_name_of(learned.side), RefreshPace::paced);
}

void report_unusable_learned_file(GameFiles files, const std::string& name, FileKind kind) {
  files.report(kind == FileKind::link ? link_problem(name)
                                      : "Cannot read " + name + "; the game goes on as if it held no records.");
}

void add_learned_scores(const LearnedFileHandle& learned, const Board& board, CellScores& scores) {
  if (refresh_learned_index(learned, RefreshPace::paced))
    learned.index.add_scores(learned.files.store(), board.text().view(), scores);
}

std::int64_t learned_total(const LearnedFileHandle& learned) {
  return refresh_learned_index(learned, RefreshPace::complete) ? learned.index.count_total() : 0;
}

}  // namespace zantrix
