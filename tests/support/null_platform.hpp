#pragma once

#include <string>

#include "platform/platform.hpp"

namespace zantrix {

// Files that take every write and hold nothing: every file reads as missing.
class NullFileStore : public FileStore {
 public:
  FileKind kind_of(const std::string&) override { return FileKind::missing; }
  bool create_empty(const std::string&) override { return true; }
  bool append(const std::string&, std::string_view) override { return true; }
  std::unique_ptr<ByteReader> open_read(const std::string&) override { return nullptr; }
  OpenedFile open_read_from(const std::string&, std::uint64_t) override { return {}; }
};

// A platform whose screen and files do nothing, so that benchmarks measure the game's own
// work. The keyboard is closed: every entry is "" and a stop is requested.
class NullPlatform : public Platform {
 public:
  void delay_seconds(double) override {}
  void screen_clear() override {}
  void screen_print(std::string_view, bool) override {}
  void screen_fit_line(std::size_t) override {}
  void screen_tab_to(int) override {}
  std::string read_entry(EntryPurpose) override { return {}; }
  bool stop_requested() override { return true; }
  void poll() override {}
  double timer_seconds() override { return 0.0; }
  FileStore& files() override { return file_store_; }
  void report_problem(std::string_view) override {}
  [[noreturn]] void program_end() override;
  [[noreturn]] void program_halt() override;
  void reset_for_restart() override { random_ = RandomGenerator{}; }

 private:
  NullFileStore file_store_;
};

}  // namespace zantrix
