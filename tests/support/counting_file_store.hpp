#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_store.hpp"

namespace zantrix {

// A store that passes every call on to another and counts the openings for reading and
// the bytes read through it, so that a test can tell a reading on from a whole reading, or
// from none.
class CountingFileStore : public FileStore {
 public:
  explicit CountingFileStore(FileStore& inner) : inner_(inner) {}
  FileKind kind_of(const std::string& name) override { return inner_.kind_of(name); }
  bool create_empty(const std::string& name) override { return inner_.create_empty(name); }
  bool append(const std::string& name, std::string_view bytes) override { return inner_.append(name, bytes); }
  AppendOutcome append_telling_status(const std::string& name, std::string_view bytes,
                                      const EndingCheck* ending) override {
    return inner_.append_telling_status(name, bytes, ending);
  }
  std::unique_ptr<ByteReader> open_read(const std::string& name) override {
    ++opens;
    return wrap(inner_.open_read(name));
  }
  OpenedFile open_read_from(const std::string& name, std::uint64_t offset) override {
    ++opens;
    OpenedFile opened = inner_.open_read_from(name, offset);
    opened.reader = wrap(std::move(opened.reader));
    return opened;
  }
  std::optional<FileStatus> status(const std::string& name) override { return inner_.status(name); }

  std::uint64_t bytes_read = 0;
  int opens = 0;

 private:
  class CountingReader : public ByteReader {
   public:
    CountingReader(std::unique_ptr<ByteReader> inner, std::uint64_t& count) : inner_(std::move(inner)), count_(count) {}
    std::size_t read(char* buffer, std::size_t size) override {
      const std::size_t got = inner_->read(buffer, size);
      count_ += got;
      return got;
    }

   private:
    std::unique_ptr<ByteReader> inner_;
    std::uint64_t& count_;
  };

  std::unique_ptr<ByteReader> wrap(std::unique_ptr<ByteReader> reader) {
    if (!reader) return nullptr;
    return std::make_unique<CountingReader>(std::move(reader), bytes_read);
  }
  FileStore& inner_;
};

}  // namespace zantrix
