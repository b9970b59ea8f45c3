#pragma once

#include <string>

#include "platform/file_store.hpp"

namespace zantrix {

// The game's files on disk, in one folder ("." is the working folder, which the program
// makes its own folder at start-up). Only regular files are used: a link, a folder, a pipe
// or a device under a game file's name is never followed, read or written. A name with a
// path in it is refused.
class PosixFileStore : public FileStore {
 public:
  explicit PosixFileStore(std::string folder = ".");

  FileKind kind_of(const std::string& name) override;
  bool create_empty(const std::string& name) override;
  bool append(const std::string& name, std::string_view bytes) override;
  // The reader keeps the file open until it is destroyed and reads it in large chunks.
  std::unique_ptr<ByteReader> open_read(const std::string& name) override;
  OpenedFile open_read_from(const std::string& name, std::uint64_t offset) override;
  std::optional<FileStatus> status(const std::string& name) override;

 private:
  // The path of `name` in the folder, or "" when the name is not a plain file name.
  std::string path_of(const std::string& name) const;

  std::string folder_;
};

}  // namespace zantrix
