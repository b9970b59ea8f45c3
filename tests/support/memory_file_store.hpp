#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/file_store.hpp"

namespace zantrix {

// Files kept in memory, for tests and benchmarks. Names in `failing` refuse every write.
class MemoryFileStore : public FileStore {
 public:
  bool exists(const std::string& name) override;
  bool create_empty(const std::string& name) override;
  bool append(const std::string& name, std::string_view bytes) override;
  std::unique_ptr<ByteReader> open_read(const std::string& name) override;

  std::map<std::string, std::string> files;
  std::set<std::string> failing;
};

}  // namespace zantrix
