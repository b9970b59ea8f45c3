/*
 * Keeps files as strings by name, while sets of names make chosen ones act as links, folders,
 * unreadable or failing. Writing does not stamp a file. Instead, status compares the contents,
 * inode and readability with those it last saw and stamps afresh on a difference, so changes made
 * directly to the maps are noticed too.
 */
#include "support/memory_file_store.hpp"

#include <algorithm>
#include <cstring>

namespace zantrix {

std::size_t StringReader::read(char* buffer, std::size_t size) {
  // At the end of the data this is 0, which tells the caller there is no more.
  const std::size_t n = std::min(size, data_.size() - position_);
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

FileKind MemoryFileStore::kind_of(const std::string& name) {
  if (links.count(name)) return FileKind::link;
  if (folders.count(name)) return FileKind::other;
  return files.count(name) ? FileKind::regular : FileKind::missing;
}

bool MemoryFileStore::create_empty(const std::string& name) {
  if (failing.count(name) || links.count(name) || folders.count(name)) return false;
  files[name].clear();
  return true;
}

bool MemoryFileStore::append(const std::string& name, std::string_view bytes) {
  if (failing.count(name) || links.count(name) || folders.count(name)) return false;
  files[name].append(bytes);
  return true;
}

AppendOutcome MemoryFileStore::append_telling_status(const std::string& name, std::string_view bytes,
                                                     const EndingCheck* ending) {
  if (failing.count(name) || links.count(name) || folders.count(name)) return {};
  AppendOutcome outcome;
  // Declared out here because bytes may come to view it, and it must outlive the append below.
  std::string with_line_end;
  const auto file = files.find(name);
  // The check reads the file as the disk's store lets it: not when it refuses reading.
  if (ending && file != files.end() && !file->second.empty() && !unreadable.count(name) &&
      !ending->needs_no_mend(*status(name))) {
    std::string& data = file->second;
    ++ending_readings[name];
    StringReader whole(data);
    const EndingMend mend = ending->mend(whole, data.size());
    // With 10 bytes and a keep of 7, the last 3 are cut and counted in the outcome.
    if (mend.keep < data.size()) {
      outcome.cut = data.size() - mend.keep;
      data.resize(static_cast<std::size_t>(mend.keep));
    }
    if (mend.line_end && data.size() == mend.keep) {
      with_line_end = "\r\n" + std::string(bytes);
      bytes = with_line_end;
      outcome.line_end_added = true;
    }
  }
  // Taken after any cut, so the pair of statuses spans the append alone. A file that does not
  // exist yet has none, and the outcome then carries no status.
  const std::optional<FileStatus> before = status(name);
  if (!append(name, bytes)) return {false, std::nullopt, outcome.cut};
  outcome.whole = true;
  const std::optional<FileStatus> after = status(name);
  if (before && after) outcome.status = AppendedStatus{*before, *after};
  return outcome;
}

std::unique_ptr<ByteReader> MemoryFileStore::open_read(const std::string& name) {
  const auto it = files.find(name);
  if (it == files.end() || unreadable.count(name) || links.count(name) || folders.count(name)) return nullptr;
  return std::make_unique<StringReader>(it->second);
}

OpenedFile MemoryFileStore::open_read_from(const std::string& name, std::uint64_t offset) {
  if (!open_read(name)) return {};
  const std::string& data = files[name];
  // An offset past the end gives an empty reader, while the identity still tells the whole size.
  const std::size_t start = offset < data.size() ? static_cast<std::size_t>(offset) : data.size();
  return {std::make_unique<StringReader>(data.substr(start)), {0, inodes_[name], data.size()}};
}

std::optional<FileStatus> MemoryFileStore::status(const std::string& name) {
  const auto it = files.find(name);
  if (it == files.end() || links.count(name) || folders.count(name)) return std::nullopt;
  Stamp& stamp = stamps_[name];
  const bool unreadable_now = unreadable.count(name) > 0;
  // Rewriting the same bytes goes unnoticed here, unless replace gave the file a new inode.
  if (!stamp.stamped || stamp.bytes != it->second || stamp.inode != inodes_[name] ||
      stamp.unreadable != unreadable_now) {
    const std::int64_t time = stamp_time();
    stamp = {true, it->second, inodes_[name], unreadable_now, time, time};
  }
  const FileIdentity identity{0, inodes_[name], it->second.size()};
  if (stamp_clock) return FileStatus{identity, stamp.modified, stamp.changed, stamp_clock->now, stamp_clock->tick};
  // Without a clock the counter serves as the time, so each status is read later than the stamps
  // it took.
  return FileStatus{identity, stamp.modified, stamp.changed, ++changes_, 0};
}

void MemoryFileStore::set_stamps(const std::string& name, std::int64_t modified, std::int64_t changed) {
  // Otherwise the next status would see that change and stamp over the times set here.
  status(name);  // a change made before is stamped first
  Stamp& stamp = stamps_[name];
  stamp.modified = modified;
  stamp.changed = changed;
}

std::int64_t MemoryFileStore::stamp_time() {
  if (!stamp_clock) return ++changes_;
  const StampClock& clock = *stamp_clock;
  // Rounds down to a whole tick: 1007 with a tick of 10 gives 1000, so changes within one tick
  // share a stamp.
  return clock.tick > 0 ? clock.now - clock.now % clock.tick : clock.now;
}

void MemoryFileStore::replace(const std::string& name, std::string bytes) {
  files[name] = std::move(bytes);
  inodes_[name] = ++last_inode_;
}

}  // namespace zantrix
