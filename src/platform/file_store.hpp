#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zantrix {

// The bytes a reader of the disk's files takes from the file at once; a read of at least
// as many goes straight into the caller's buffer, without a copy, so a caller that reads a
// large file reads pieces at least this large.
inline constexpr std::size_t kFileReadChunk = 64 * 1024;

// A file opened for reading: bytes come out in order until read() returns 0.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // Fills up to `size` bytes; returns 0 only at the end of the data or on a read error.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// What stands under a game file's name.
enum class FileKind {
  missing,  // nothing: a write creates the file, a read finds no data
  regular,  // a file, which every operation may use
  // A symbolic link, never followed: what it points to may lie outside the game's folder,
  // so no operation reads, writes, empties or creates through it.
  link,
  other  // a folder, pipe, device, or a name with a path in it: never used either
};

// Which file was opened, as the system tells it: a file replaced under the same name has
// another device or inode; `size` is its length when it was opened.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Whether two identities name the very same file, whatever its length at each.
inline bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode;
}

// The latest time a file status holds, in nanoseconds from 1970 (early in 2116), and minus
// it the earliest. The difference of two such times, at most 2^63 - 2 in size, fits in a
// signed 64-bit number, and so does such a time less a stamp granularity (a few seconds at
// most), so the rules that compare and subtract a status's times never overflow. A store
// holds a time outside at the nearest edge.
inline constexpr std::int64_t kLatestStamp = (std::int64_t{1} << 62) - 1;

// What the system tells of a regular file without opening it. Times count nanoseconds on
// the clock the file system stamps files from, each within kLatestStamp of 1970.
struct FileStatus {
  FileIdentity identity;  // the size now
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  // When the status was taken, and how coarse the stamps may be: a change within
  // `granularity` of a stamp can leave every field as it was.
  std::int64_t taken = 0;
  std::int64_t granularity = 0;
  friend bool operator==(const FileStatus&, const FileStatus&) = default;
};

// What an append found under the file's lock right before its write (after mending the
// file's end, if it did), and what the write left, both asked before the file was closed.
// A reader that knew the file as `before` knows it as `after` by adding the appended bytes,
// without reading it again; one that knew it before a mend knows it no longer, as the
// file's size tells.
struct AppendedStatus {
  FileStatus before;
  FileStatus after;
};

// How an append leaves the bytes already at the end of a file before its own: those from
// `keep` on are cut away, and with `line_end` a CR LF goes before the appended bytes.
struct EndingMend {
  std::uint64_t keep = 0;
  bool line_end = false;
};

// Tells an append how to leave the end of a file whose format gives its last bytes a
// meaning, so that what it appends is read as it writes it: a record that a killed write
// left cut short would otherwise take the first appended bytes into its fields. What a
// reading takes is the check's to judge; the store only reads the file and mends its end,
// under the lock it holds for the write.
class EndingCheck {
 public:
  virtual ~EndingCheck() = default;
  // True when the file, as the append's lock found it, is known to need no mend without
  // reading it (the check's caller read it at that very status).
  virtual bool needs_no_mend(const FileStatus& locked) const = 0;
  // The mend for `file`, read from its first byte, `size` bytes long under the lock.
  virtual EndingMend mend(ByteReader& file, std::uint64_t size) const = 0;
};

// An append's outcome: whether every byte was written and the file closed, and the
// statuses around the write when the store can tell them and the write was whole.
struct AppendOutcome {
  bool whole = false;
  std::optional<AppendedStatus> status;
  std::uint64_t cut = 0;        // the bytes cut from the file's end before the write
  bool line_end_added = false;  // a CR LF went before the appended bytes
};

// A file opened for reading part-way, with the identity of the very file opened.
struct OpenedFile {
  std::unique_ptr<ByteReader> reader;  // nullptr when the file could not be opened
  FileIdentity identity;
};

// The game's files, all named without a path in the working folder.
// Every operation opens, uses and closes its file within the one call (but for open_read,
// whose reader holds the file until it is destroyed), and only ever touches a regular file
// of that name: a link or anything else under the name makes the operation fail and stays
// as it was.
class FileStore {
 public:
  virtual ~FileStore() = default;

  // What is under the name, without following a link. A caller whose operation failed
  // asks it to tell the operator why.
  virtual FileKind kind_of(const std::string& name) = 0;

  // Opens for writing from empty (creating the file) and closes it. False when that failed.
  virtual bool create_empty(const std::string& name) = 0;

  // Opens for appending (creating a missing file), writes `bytes` after the last byte, closes.
  // When the write fails part-way the file is cut back to the start of the line that failed,
  // so complete lines stay and no torn line remains. False when anything failed.
  virtual bool append(const std::string& name, std::string_view bytes) = 0;

  // Appends as append does, and tells the statuses around the write. With a check
  // (`ending` not null), the file's end is first mended as the check tells, under the same
  // lock (see EndingCheck). A store that can do neither appends only.
  virtual AppendOutcome append_telling_status(const std::string& name, std::string_view bytes,
                                              const EndingCheck* ending) {
    static_cast<void>(ending);
    return {append(name, bytes), std::nullopt};
  }

  // Opens an existing file for reading; nullptr when it is missing or cannot be opened.
  virtual std::unique_ptr<ByteReader> open_read(const std::string& name) = 0;

  // Opens an existing file as open_read does, its reader starting at byte `offset` (at the
  // end when the file is shorter).
  virtual OpenedFile open_read_from(const std::string& name, std::uint64_t offset) = 0;

  // The status of the regular file under the name, asked without opening it or following
  // a link; none when there is no such file, or the store cannot tell.
  virtual std::optional<FileStatus> status(const std::string&) { return std::nullopt; }
};

}  // namespace zantrix
