#pragma once

#include <sys/stat.h>
#include <time.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_store.hpp"

namespace zantrix {

// The game's files on disk, in one folder ("." is the working folder, which the program
// makes its own folder at start-up). Only regular files are used: a link, a folder, a pipe
// or a device under a game file's name is never followed, read or written. A name with a
// path in it is refused. Appending and emptying take the file's exclusive lock (flock),
// so games sharing the folder never cut into each other's lines; readers take none.
class PosixFileStore : public FileStore {
 public:
  explicit PosixFileStore(std::string folder = ".");

  FileKind kind_of(const std::string& name) override;
  bool create_empty(const std::string& name) override;
  bool append(const std::string& name, std::string_view bytes) override;
  // Mends the file's end as the check tells (see EndingCheck), reading the file from its
  // start unless the check knows it needs no mend.
  AppendOutcome append_telling_status(const std::string& name, std::string_view bytes,
                                      const EndingCheck* ending) override;
  // The reader keeps the file open until it is destroyed and reads it in large chunks.
  std::unique_ptr<ByteReader> open_read(const std::string& name) override;
  OpenedFile open_read_from(const std::string& name, std::uint64_t offset) override;
  std::optional<FileStatus> status(const std::string& name) override;

  // How many writes (appends and emptyings) failed since the last call, per file name, in
  // the order of each name's first failure; the count starts anew.
  std::vector<std::pair<std::string, std::int64_t>> take_failed_writes();

 private:
  // Opens, locks, mends the file's end as `ending` (when not null) tells, writes and
  // closes; with `tell_status` also asks the status the write left before the close.
  AppendOutcome append_to(const std::string& name, std::string_view bytes, bool tell_status, const EndingCheck* ending);
  // Counts a failed write of `name`; returns false, the write's result.
  bool write_failed(const std::string& name);

  // The path of `name` in the folder, or "" when the name is not a plain file name.
  std::string path_of(const std::string& name) const;

  std::string folder_;
  std::vector<std::pair<std::string, std::int64_t>> failed_writes_;
};

// A regular file's status as the system told it (by stat) at `taken`.
FileStatus file_status_of(const struct stat& info, std::int64_t taken);

// A stamp or a clock's time as nanoseconds from 1970, held within kLatestStamp of it:
// a time outside (a file stamped in 1600, or in 2300) gives the nearest edge.
std::int64_t stamp_nanoseconds(const timespec& stamp);

// How coarse a file's stamps may be, in nanoseconds, from the nanoseconds of its
// modification and change times: 20 ms on most file systems (two ticks of the clock that
// stamps them), two seconds on one whose stamps are whole seconds (both times show no
// nanoseconds).
std::int64_t stamp_granularity(long modified_nanoseconds, long changed_nanoseconds);

}  // namespace zantrix
