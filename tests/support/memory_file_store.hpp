#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "platform/file_store.hpp"

namespace zantrix {

// Bytes held in memory, read as a file's.
class StringReader : public ByteReader {
 public:
  explicit StringReader(std::string data) : data_(std::move(data)) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::string data_;
  std::size_t position_ = 0;
};

// Files kept in memory, for tests and benchmarks. Names in `failing` refuse every write;
// files named in `unreadable` exist but refuse to be opened for reading. A name in `links`
// stands for a symbolic link, which every operation refuses and leaves as it was, and a name
// in `folders` for a folder (or any other thing that is no file), refused alike. A file
// keeps its inode while it is written or edited in `files`; replace() gives the name a new
// file, as a rename over it would. Its status stamps times from a change counter, which
// moves whenever a file's bytes or readability differ from those stamped last, however they
// were changed. By default that counter is also the time a status is taken, and stamps are
// exact (no granularity); a test of the stamps' margins sets `stamp_clock` instead.
class MemoryFileStore : public FileStore {
 public:
  // Stamps as a file system with coarse stamps gives them: a change is stamped with `now`
  // rounded down to a whole `tick`, and a status is taken at `now`, which only the test moves.
  struct StampClock {
    std::int64_t now = 0;
    std::int64_t tick = 0;
  };

  FileKind kind_of(const std::string& name) override;
  bool create_empty(const std::string& name) override;
  bool append(const std::string& name, std::string_view bytes) override;
  // Mends the file's end as the disk's store does (see EndingCheck).
  AppendOutcome append_telling_status(const std::string& name, std::string_view bytes,
                                      const EndingCheck* ending) override;
  std::unique_ptr<ByteReader> open_read(const std::string& name) override;
  OpenedFile open_read_from(const std::string& name, std::uint64_t offset) override;
  std::optional<FileStatus> status(const std::string& name) override;

  void replace(const std::string& name, std::string bytes);
  // Sets the file's stamps by hand, as a tool that restores a modification time does (the
  // change time still moves on disk; a test gives both).
  void set_stamps(const std::string& name, std::int64_t modified, std::int64_t changed);

  std::optional<StampClock> stamp_clock;
  // How often an append read each file to mend its end.
  std::map<std::string, int> ending_readings;

  std::map<std::string, std::string> files;
  std::set<std::string> failing;
  std::set<std::string> unreadable;
  std::set<std::string> links;
  std::set<std::string> folders;

 private:
  std::map<std::string, std::uint64_t> inodes_;
  std::uint64_t last_inode_ = 0;
  struct Stamp {
    bool stamped = false;
    std::string bytes;
    std::uint64_t inode = 0;
    bool unreadable = false;  // a change of permissions moves the change time
    std::int64_t modified = 0;
    std::int64_t changed = 0;
  };
  std::int64_t stamp_time();
  std::map<std::string, Stamp> stamps_;
  std::int64_t changes_ = 0;
};

}  // namespace zantrix
