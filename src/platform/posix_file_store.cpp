#include "platform/posix_file_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/forced_exit.hpp"

namespace zantrix {
namespace {

// An open descriptor, closed when its holder goes: whatever throws after the open (making
// the reader that takes it, say) leaves nothing open.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now, for a caller that must know whether the close succeeded (a write's last
  // bytes may fail only there).
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// Opens the file at `path` and returns its descriptor, or -1; the caller makes sure it is a
// regular file before it uses it. A link is never followed (O_NOFOLLOW, and O_EXCL for a
// new file, refuse even a dangling one), so nothing outside the folder is read, written or
// created through one. The open does not wait (a pipe of that name would otherwise block
// it) and never empties: the caller cuts the file only once it is known to be a regular
// file. O_NONBLOCK stays set: it changes nothing for a regular file. With `create` a
// missing file is made, as a new file only; when another process makes it first, that one
// is opened as existing.
int open_file(const std::string& path, int flags, bool create) {
  if (path.empty()) return -1;
  flags |= O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = ::open(path.c_str(), flags);
  for (int attempt = 0; fd < 0 && errno == ENOENT && create && attempt < 3; ++attempt) {
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), flags);
  }
  return fd;
}

// The system's status of the open file `fd`, when it is a regular file.
std::optional<struct stat> regular_file_status(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info;
}

FileIdentity identity_of(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size)};
}

// Opens the regular file at `path` (see open_file), or returns -1 and leaves nothing open.
int open_regular(const std::string& path, int flags, bool create, FileIdentity* identity = nullptr) {
  const int fd = open_file(path, flags, create);
  if (fd < 0) return -1;
  const std::optional<struct stat> info = regular_file_status(fd);
  if (!info) {
    ::close(fd);
    return -1;
  }
  if (identity) *identity = identity_of(*info);
  return fd;
}

std::int64_t now_nanoseconds(clockid_t clock = CLOCK_REALTIME) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return stamp_nanoseconds(now);
}

// Takes the file's exclusive lock, which every game takes to append to the file or to
// empty it, so another game in the same folder cannot move the file's end between the
// start of a write and its cut. Nobody holds it longer than a write: the pauses between
// tries start at a few microseconds, so two games sharing the folder seldom wait longer
// than the other's write, and grow to a millisecond. A holder that keeps it for seconds
// makes the write fail instead of holding the game. A file system without such locks is
// written unlocked, as before.
bool lock_for_writing(int fd) {
  constexpr std::int64_t kGiveUpAfter = 5'000'000'000;
  constexpr long kLongestPause = 1'000'000;
  std::int64_t give_up = 0;
  for (long pause = 10'000;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    const std::int64_t now = now_nanoseconds(CLOCK_MONOTONIC);
    if (give_up == 0) give_up = now + kGiveUpAfter;
    if (now >= give_up) return false;
    const timespec wait{0, pause};
    nanosleep(&wait, nullptr);
    pause = std::min(2 * pause, kLongestPause);
  }
}

class FileReader : public ByteReader {
 public:
  FileReader(Descriptor file, off_t offset) : file_(std::move(file)), offset_(offset) {}

  std::size_t read(char* buffer, std::size_t size) override {
    if (position_ == filled_) {
      if (size >= chunk_.size()) return read_file(buffer, size);
      filled_ = read_file(chunk_.data(), chunk_.size());
      position_ = 0;
    }
    const std::size_t n = std::min(size, filled_ - position_);
    std::memcpy(buffer, chunk_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::size_t read_file(char* buffer, std::size_t size) {
    for (;;) {
      const ssize_t n = ::pread(file_.get(), buffer, size, offset_);
      if (n >= 0) {
        offset_ += n;
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) return 0;
    }
  }

  Descriptor file_;
  off_t offset_;
  // Left unfilled: a reader is made for every refresh, and only bytes read are copied out.
  std::array<char, kFileReadChunk> chunk_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
};

// The mend of the end of the file at `path`, which an append locked and found as `locked`
// (at `status`), as `check` tells it; none when the file needs none or cannot be read. The
// append's own descriptor is for writing only, so the file is read through another, and
// only when that one opens the very file locked, at the same size.
std::optional<EndingMend> ending_mend(const std::string& path, const struct stat& locked, const FileStatus& status,
                                      const EndingCheck& check) {
  // An empty file has no end to mend; one the caller knows is not read again.
  if (locked.st_size <= 0 || check.needs_no_mend(status)) return std::nullopt;
  FileIdentity identity;
  Descriptor file(open_regular(path, O_RDONLY, false, &identity));
  if (!file || identity != identity_of(locked)) return std::nullopt;
  // On the heap, as every reader: its chunk is large for a thread's stack.
  const auto whole = std::make_unique<FileReader>(std::move(file), 0);
  const EndingMend mend = check.mend(*whole, static_cast<std::uint64_t>(locked.st_size));
  if (mend.keep >= static_cast<std::uint64_t>(locked.st_size) && !mend.line_end) return std::nullopt;
  return mend;
}

}  // namespace

PosixFileStore::PosixFileStore(std::string folder) : folder_(std::move(folder)) {}

std::string PosixFileStore::path_of(const std::string& name) const {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return {};
  return folder_ + "/" + name;
}

FileKind PosixFileStore::kind_of(const std::string& name) {
  const std::string path = path_of(name);
  if (path.empty()) return FileKind::other;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? FileKind::missing : FileKind::other;
  if (S_ISLNK(info.st_mode)) return FileKind::link;
  return S_ISREG(info.st_mode) ? FileKind::regular : FileKind::other;
}

bool PosixFileStore::create_empty(const std::string& name) {
  const int fd = open_regular(path_of(name), O_WRONLY, true);
  if (fd < 0) return write_failed(name);
  const bool emptied = lock_for_writing(fd) && ::ftruncate(fd, 0) == 0;
  const bool closed = ::close(fd) == 0;
  return emptied && closed ? true : write_failed(name);
}

bool PosixFileStore::append(const std::string& name, std::string_view bytes) {
  return append_to(name, bytes, false, nullptr).whole;
}

AppendOutcome PosixFileStore::append_telling_status(const std::string& name, std::string_view bytes,
                                                    const EndingCheck* ending) {
  return append_to(name, bytes, true, ending);
}

AppendOutcome PosixFileStore::append_to(const std::string& name, std::string_view bytes, bool tell_status,
                                        const EndingCheck* ending) {
  // Open, lock, fstat, write and close: the file is known to be regular only after the
  // lock, which is harmless on anything else and is dropped with the close.
  const std::string path = path_of(name);
  Descriptor file(open_file(path, O_WRONLY | O_APPEND, true));
  if (!file) return {write_failed(name), std::nullopt};
  const int fd = file.get();
  std::optional<struct stat> before = lock_for_writing(fd) ? regular_file_status(fd) : std::nullopt;
  if (!before) return {write_failed(name), std::nullopt};
  // When the status before the write was taken: under the lock, after any wait for it.
  std::int64_t taken_before = now_nanoseconds();
  AppendOutcome outcome;
  std::string with_line_end;
  if (ending) {
    // The end an earlier write left (a record cut short, a last line without its line end)
    // is mended before this write begins, under the same lock; when the cut fails the
    // write goes on after it, as it would without the check.
    const FileStatus locked = file_status_of(*before, taken_before);
    if (const std::optional<EndingMend> mend = ending_mend(path, *before, locked, *ending)) {
      const auto size = static_cast<std::uint64_t>(before->st_size);
      if (mend->keep < size && ::ftruncate(fd, static_cast<off_t>(mend->keep)) == 0) {
        outcome.cut = size - mend->keep;
        before = regular_file_status(fd);
        if (!before) return {write_failed(name), std::nullopt, outcome.cut};
        taken_before = now_nanoseconds();
      }
      if (mend->line_end && static_cast<std::uint64_t>(before->st_size) == mend->keep) {
        // Written with the bytes, so that a write cut short keeps it only as a whole line end.
        with_line_end.reserve(bytes.size() + 2);
        with_line_end.append("\r\n").append(bytes);
        bytes = with_line_end;
      }
    }
  }
  bool whole = false;
  std::size_t kept = 0;  // of the bytes written
  std::optional<AppendedStatus> status;
  {
    const AppendInProgress in_progress;
    // Under the lock the end stays where it is until this call closes the file: the
    // O_APPEND write lands here, and a cut back to here touches no other game's bytes.
    const off_t start = before->st_size;
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    whole = written == bytes.size();
    kept = written;
    if (!whole && written > 0) {
      // Complete lines stay; the torn one goes, back to where it began (never before the
      // bytes this call added).
      const auto last_end = bytes.substr(0, written).rfind('\n');
      kept = last_end == std::string_view::npos ? 0 : last_end + 1;
      const int cut_back = ::ftruncate(fd, start + static_cast<off_t>(kept));
      static_cast<void>(cut_back);
    }
    if (whole && tell_status) {
      const std::int64_t taken_after = now_nanoseconds();
      if (const std::optional<struct stat> after = regular_file_status(fd))
        status = AppendedStatus{file_status_of(*before, taken_before), file_status_of(*after, taken_after)};
    }
  }
  outcome.line_end_added = !with_line_end.empty() && kept >= 2;
  if (whole && file.close()) {
    outcome.whole = true;
    outcome.status = status;
    return outcome;
  }
  outcome.whole = write_failed(name);
  return outcome;
}

std::vector<std::pair<std::string, std::int64_t>> PosixFileStore::take_failed_writes() {
  return std::exchange(failed_writes_, {});
}

bool PosixFileStore::write_failed(const std::string& name) {
  const auto counted = std::find_if(failed_writes_.begin(), failed_writes_.end(),
                                    [&name](const auto& failed) { return failed.first == name; });
  if (counted == failed_writes_.end())
    failed_writes_.emplace_back(name, 1);
  else
    ++counted->second;
  return false;
}

std::unique_ptr<ByteReader> PosixFileStore::open_read(const std::string& name) {
  Descriptor file(open_regular(path_of(name), O_RDONLY, false));
  if (!file) return nullptr;
  return std::make_unique<FileReader>(std::move(file), 0);
}

OpenedFile PosixFileStore::open_read_from(const std::string& name, std::uint64_t offset) {
  OpenedFile opened;
  Descriptor file(open_regular(path_of(name), O_RDONLY, false, &opened.identity));
  if (!file) return opened;
  // An offset past the end reads nothing; one beyond off_t is past every end.
  const off_t start = offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())
                          ? std::numeric_limits<off_t>::max()
                          : static_cast<off_t>(offset);
  opened.reader = std::make_unique<FileReader>(std::move(file), start);
  return opened;
}

std::optional<FileStatus> PosixFileStore::status(const std::string& name) {
  const std::string path = path_of(name);
  if (path.empty()) return std::nullopt;
  const std::int64_t taken = now_nanoseconds();
  struct stat info {};
  if (::fstatat(AT_FDCWD, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return file_status_of(info, taken);
}

FileStatus file_status_of(const struct stat& info, std::int64_t taken) {
  return FileStatus{identity_of(info), stamp_nanoseconds(info.st_mtim), stamp_nanoseconds(info.st_ctim), taken,
                    stamp_granularity(info.st_mtim.tv_nsec, info.st_ctim.tv_nsec)};
}

std::int64_t stamp_nanoseconds(const timespec& stamp) {
  // A time beyond the range is its edge, whatever its nanoseconds, so that a later time
  // never gives a smaller number; within it every stamp is exact.
  constexpr std::int64_t kBillion = 1'000'000'000;
  constexpr std::int64_t kEdgeSeconds = kLatestStamp / kBillion;
  if (stamp.tv_sec > kEdgeSeconds) return kLatestStamp;
  if (stamp.tv_sec < -kEdgeSeconds) return -kLatestStamp;
  const std::int64_t nanoseconds = std::clamp<std::int64_t>(stamp.tv_nsec, 0, kBillion - 1);
  return std::min(std::int64_t{stamp.tv_sec} * kBillion + nanoseconds, kLatestStamp);
}

std::int64_t stamp_granularity(long modified_nanoseconds, long changed_nanoseconds) {
  // Linux stamps files from a clock that moves a tick (at most 10 ms) at a time; a file
  // system whose stamps are whole seconds may round to two.
  return modified_nanoseconds == 0 && changed_nanoseconds == 0 ? std::int64_t{2'000'000'000} : std::int64_t{20'000'000};
}

}  // namespace zantrix
