#include "platform/posix_file_store.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "support/temp_folder.hpp"

namespace zantrix {
namespace {

using testing_support::TempFolder;

std::string read_all(FileStore& store, const std::string& name, std::size_t piece) {
  auto reader = store.open_read(name);
  if (!reader) return "<missing>";
  std::string out;
  std::string buffer(piece, '\0');
  while (const std::size_t n = reader->read(buffer.data(), buffer.size())) out.append(buffer.data(), n);
  return out;
}

std::size_t open_descriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Runs `body` in a child process (so limits and identities it changes stay there) and
// returns its exit code: 0 when every check in it held.
int in_child(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class PosixFiles : public ::testing::Test {
 protected:
  TempFolder folder;
  PosixFileStore store{folder.path().string()};
};

TEST_F(PosixFiles, KindOfTellsWhatStandsUnderTheNameWithoutFollowingALink) {
  TempFolder outside;
  outside.write("TARGET.TXT", "x");
  folder.write("LOG.TXT", "x");
  std::filesystem::create_directory(folder.path() / "DIR.TXT");
  ASSERT_EQ(mkfifo(folder.file("PIPE.TXT").c_str(), 0600), 0);
  std::filesystem::create_symlink(outside.file("TARGET.TXT"), folder.path() / "TO_FILE.TXT");
  std::filesystem::create_symlink("LOG.TXT", folder.path() / "TO_INSIDE.TXT");
  std::filesystem::create_symlink(outside.file("NONE.TXT"), folder.path() / "DANGLING.TXT");
  std::filesystem::create_symlink(outside.path(), folder.path() / "TO_FOLDER.TXT");
  const struct {
    const char* name;
    FileKind kind;
  } cases[]{
      {"MISSING.TXT", FileKind::missing},
      {"LOG.TXT", FileKind::regular},
      {"DIR.TXT", FileKind::other},
      {"PIPE.TXT", FileKind::other},
      {"TO_FILE.TXT", FileKind::link},
      {"TO_INSIDE.TXT", FileKind::link},
      {"DANGLING.TXT", FileKind::link},
      {"TO_FOLDER.TXT", FileKind::link},
      {"", FileKind::other},
      {".", FileKind::other},
      {"..", FileKind::other},
      {"../LOG.TXT", FileKind::other},
      {"sub/LOG.TXT", FileKind::other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.kind_of(c.name), c.kind) << c.name;
    EXPECT_EQ(store.status(c.name).has_value(), c.kind == FileKind::regular) << c.name;
  }
}

TEST_F(PosixFiles, StatusTellsTheFileThatAnOpenFindsAndWhenItWasWritten) {
  folder.write("F.TXT", "abc");
  const std::optional<FileStatus> first = store.status("F.TXT");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->identity, store.open_read_from("F.TXT", 0).identity);
  EXPECT_LE(first->modified, first->taken + first->granularity);
  EXPECT_GT(first->granularity, 0);

  // An edit that keeps the length: only the times move.
  folder.write("F.TXT", "xyz");
  std::filesystem::last_write_time(folder.file("F.TXT"),
                                   std::filesystem::last_write_time(folder.file("F.TXT")) + std::chrono::seconds(2));
  const std::optional<FileStatus> edited = store.status("F.TXT");
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->identity, first->identity);
  EXPECT_NE(edited->modified, first->modified);

  // Another file under the name.
  folder.write("G.TXT", "abc");
  std::filesystem::rename(folder.file("G.TXT"), folder.file("F.TXT"));
  EXPECT_NE(store.status("F.TXT")->identity, first->identity);
}

// A stamp as nanoseconds from 1970 is exact within kLatestStamp of it and held at the edge
// beyond, for every time the system can give, without overflow on the way.
TEST(StampNanoseconds, AreExactWithinTheRangeAndHeldAtItsEdgeBeyond) {
  constexpr time_t kMost = std::numeric_limits<time_t>::max();
  constexpr time_t kLeast = std::numeric_limits<time_t>::min();
  constexpr std::int64_t kEdgeSeconds = kLatestStamp / 1'000'000'000;
  const struct {
    timespec stamp;
    std::int64_t nanoseconds;
  } cases[]{
      {{0, 0}, 0},
      {{1, 5}, 1'000'000'005},
      {{-1, 999'999'999}, -1},
      {{1'800'000'000, 123'456'789}, 1'800'000'000'123'456'789},  // 2027
      {{kEdgeSeconds, 0}, kEdgeSeconds * 1'000'000'000},
      {{kEdgeSeconds, 999'999'999}, kLatestStamp},
      {{-kEdgeSeconds, 0}, -kEdgeSeconds * 1'000'000'000},
      {{-kEdgeSeconds - 1, 999'999'999}, -kLatestStamp},
      {{10'413'792'000, 0}, kLatestStamp},    // 2300
      {{-11'676'096'000, 0}, -kLatestStamp},  // 1600
      {{kMost, 999'999'999}, kLatestStamp},
      {{kLeast, 0}, -kLatestStamp},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stamp_nanoseconds(c.stamp), c.nanoseconds) << c.stamp.tv_sec << "." << c.stamp.tv_nsec;
}

// Files stamped far from today, as `touch -d` makes them, through the store's own status:
// each time lies in the range, a later stamp is never read as an earlier one, and one within
// the range keeps its every nanosecond. Where the file system keeps the time as set, the
// status holds the value written here; one that keeps only its own latest time holds that.
TEST_F(PosixFiles, AStatusHoldsAnyStampTheFileSystemKeeps) {
  constexpr time_t kMost = std::numeric_limits<time_t>::max();
  constexpr std::int64_t kLatest = 4'611'686'018'427'387'903;  // 2^62 - 1
  const struct {
    const char* what;
    time_t seconds;
    long nanoseconds;
    std::int64_t held;  // when the file system keeps the time as set
  } cases[]{
      {"1600", -11'676'096'000, 0, -kLatest},
      {"1970", 0, 250, 250},
      {"2026", 1'797'000'000, 999'999'999, 1'797'000'000'999'999'999},
      {"2300", 10'413'792'000, 1, kLatest},
      {"the latest time", kMost, 999'999'999, kLatest},
  };
  folder.write("F.TXT", "abc\r\n");
  std::optional<std::int64_t> earlier;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const timespec stamps[2]{{c.seconds, c.nanoseconds}, {c.seconds, c.nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.file("F.TXT").c_str(), stamps, 0), 0) << std::strerror(errno);
    struct stat kept {};
    ASSERT_EQ(stat(folder.file("F.TXT").c_str(), &kept), 0);
    const std::optional<FileStatus> status = store.status("F.TXT");
    ASSERT_TRUE(status);
    EXPECT_LE(status->modified, kLatest);
    EXPECT_GE(status->modified, -kLatest);
    if (kept.st_mtim.tv_sec == c.seconds && kept.st_mtim.tv_nsec == c.nanoseconds) {
      EXPECT_EQ(status->modified, c.held);
    }
    if (earlier) {
      EXPECT_GE(status->modified, *earlier);
    }
    earlier = status->modified;
    // The change time is now, whatever the modification time says.
    EXPECT_LE(status->changed, status->taken);
    EXPECT_GT(status->changed, status->taken - std::int64_t{60'000'000'000});
  }
}

TEST_F(PosixFiles, AnAppendTellsTheStatusesAroundItsWrite) {
  folder.write("F.TXT", "abc\r\n");
  const std::optional<FileStatus> known = store.status("F.TXT");
  const AppendOutcome outcome = store.append_telling_status("F.TXT", "defg\r\n", nullptr);
  ASSERT_TRUE(outcome.whole);
  ASSERT_TRUE(outcome.status);
  const FileStatus& before = outcome.status->before;
  const FileStatus& after = outcome.status->after;
  EXPECT_EQ(before.identity, known->identity);
  EXPECT_EQ(before.modified, known->modified);
  EXPECT_EQ(after.identity.size, 11u);
  const std::optional<FileStatus> now = store.status("F.TXT");
  EXPECT_EQ(now->identity, after.identity);
  EXPECT_EQ(now->modified, after.modified);
  EXPECT_EQ(now->changed, after.changed);
  EXPECT_LE(before.taken, after.taken);
  EXPECT_LE(after.taken, now->taken);
  EXPECT_FALSE(store.append_telling_status("NO/SUCH", "x", nullptr).whole);
}

// A check that tells a fixed mend, and keeps what it was asked and what it read.
class FixedMend : public EndingCheck {
 public:
  FixedMend(EndingMend mend, bool known) : mend_(mend), known_(known) {}
  bool needs_no_mend(const FileStatus& locked) const override {
    locked_size = locked.identity.size;
    return known_;
  }
  EndingMend mend(ByteReader& file, std::uint64_t size) const override {
    read.emplace();
    char buffer[1000];
    while (const std::size_t n = file.read(buffer, sizeof buffer)) read->append(buffer, n);
    told_size = size;
    return mend_;
  }
  mutable std::optional<std::uint64_t> locked_size;
  mutable std::optional<std::string> read;
  mutable std::optional<std::uint64_t> told_size;

 private:
  EndingMend mend_;
  bool known_;
};

// Before its write, under its lock, an append mends the file's end as its check tells:
// it cuts the bytes from `keep` on, and writes CR LF before its own bytes. The check reads
// the file from its first byte, unless it knows the file as the lock found it; an empty
// file is not read.
TEST_F(PosixFiles, AnAppendMendsTheFilesEndAsItsCheckTells) {
  const std::string file = "one\r\ntwo\r\nthr";
  const struct {
    const char* what;
    std::string file;
    EndingMend mend;
    bool known;
    bool read;
    std::string kept;  // before the new bytes
    std::uint64_t cut;
    bool line_end;
  } cases[]{
      {"a cut", file, {10, false}, false, true, "one\r\ntwo\r\n", 3, false},
      {"a cut of every byte", file, {0, false}, false, true, "", 13, false},
      {"a line end", file, {13, true}, false, true, file + "\r\n", 0, true},
      {"a cut and a line end", file, {8, true}, false, true, "one\r\ntwo\r\n", 5, true},
      {"nothing to mend", file, {13, false}, false, true, file, 0, false},
      {"a file the check knows", file, {0, true}, true, false, file, 0, false},
      {"an empty file", "", {0, true}, false, false, "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("F.TXT", c.file);
    const FixedMend check(c.mend, c.known);
    const AppendOutcome outcome = store.append_telling_status("F.TXT", "new\r\n", &check);
    ASSERT_TRUE(outcome.whole);
    ASSERT_TRUE(outcome.status);
    EXPECT_EQ(check.read.has_value(), c.read);
    if (c.read) {
      EXPECT_EQ(check.locked_size, c.file.size());
      EXPECT_EQ(check.read, c.file);
      EXPECT_EQ(check.told_size, c.file.size());
    }
    EXPECT_EQ(outcome.cut, c.cut);
    EXPECT_EQ(outcome.line_end_added, c.line_end);
    EXPECT_EQ(folder.read("F.TXT"), c.kept + "new\r\n");
    // The statuses tell the file as the write found it, after the cut: a reader that knew
    // it before the cut knows another size.
    EXPECT_EQ(outcome.status->before.identity.size, c.file.size() - c.cut);
    EXPECT_EQ(outcome.status->after.identity.size, c.kept.size() + 5);
  }
  EXPECT_TRUE(store.take_failed_writes().empty());
}

// Only the append that is given a check mends: a log's append, and one without a check,
// add their bytes after whatever the file ends with.
TEST_F(PosixFiles, AnAppendWithoutACheckCutsNothing) {
  const std::string torn = "one\r\nxyz";
  folder.write("F.TXT", torn);
  EXPECT_TRUE(store.append("F.TXT", "new\r\n"));
  EXPECT_EQ(folder.read("F.TXT"), torn + "new\r\n");
  folder.write("F.TXT", torn);
  EXPECT_EQ(store.append_telling_status("F.TXT", "new\r\n", nullptr).cut, 0u);
  EXPECT_EQ(folder.read("F.TXT"), torn + "new\r\n");
}

TEST_F(PosixFiles, CreateEmptyMakesOrEmptiesTheFile) {
  EXPECT_TRUE(store.create_empty("NEW.TXT"));
  EXPECT_EQ(store.kind_of("NEW.TXT"), FileKind::regular);
  EXPECT_EQ(folder.read("NEW.TXT"), "");
  folder.write("OLD.TXT", "old\r\n");
  EXPECT_TRUE(store.create_empty("OLD.TXT"));
  EXPECT_EQ(folder.read("OLD.TXT"), "");
}

TEST_F(PosixFiles, AppendCreatesAMissingFileAndWritesAfterTheLastByte) {
  EXPECT_TRUE(store.append("A.TXT", "one\r\n"));
  EXPECT_TRUE(store.append("A.TXT", "two"));
  EXPECT_TRUE(store.append("A.TXT", "\r\n"));
  EXPECT_TRUE(store.append("A.TXT", ""));
  EXPECT_EQ(folder.read("A.TXT"), "one\r\ntwo\r\n");
}

TEST_F(PosixFiles, AFolderOrAPipeInTheFilesPlaceIsNeverWrittenNorWaitedFor) {
  std::filesystem::create_directory(folder.path() / "DIR.TXT");
  ASSERT_EQ(mkfifo(folder.file("PIPE.TXT").c_str(), 0600), 0);
  for (const char* name : {"DIR.TXT", "PIPE.TXT"}) {
    EXPECT_FALSE(store.create_empty(name)) << name;
    EXPECT_FALSE(store.append(name, "x\r\n")) << name;
    EXPECT_EQ(store.open_read(name), nullptr) << name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "DIR.TXT"));
  EXPECT_FALSE(store.append("../ESCAPE.TXT", "x"));
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "ESCAPE.TXT"));
}

// A link under a game file's name is never followed by any operation: the file it points
// to (outside the folder or inside it) keeps its bytes, a dangling link creates nothing, and
// the link itself stays.
TEST_F(PosixFiles, NoOperationFollowsALink) {
  const struct {
    const char* name;
    std::function<bool(FileStore&, const std::string&)> operation;
  } operations[]{
      {"create_empty", [](FileStore& s, const std::string& n) { return s.create_empty(n); }},
      {"append", [](FileStore& s, const std::string& n) { return s.append(n, "x\r\n"); }},
      {"append nothing", [](FileStore& s, const std::string& n) { return s.append(n, ""); }},
      {"open_read", [](FileStore& s, const std::string& n) { return s.open_read(n) != nullptr; }},
  };
  enum class Target { outside_file, dangling_outside, inside_file, dangling_inside, outside_folder };
  for (const auto& op : operations) {
    for (const Target target : {Target::outside_file, Target::dangling_outside, Target::inside_file,
                                Target::dangling_inside, Target::outside_folder}) {
      SCOPED_TRACE(std::string(op.name) + " target " + std::to_string(static_cast<int>(target)));
      TempFolder game, outside;
      PosixFileStore files(game.path().string());
      outside.write("TARGET.TXT", "precious\r\n");
      game.write("REAL.TXT", "inside\r\n");
      const std::filesystem::path link = game.path() / "LASTGAMESSAVED.TXT";
      const std::filesystem::path points_to = target == Target::outside_file       ? outside.file("TARGET.TXT")
                                              : target == Target::dangling_outside ? outside.file("NEW.TXT")
                                              : target == Target::inside_file      ? "REAL.TXT"
                                              : target == Target::dangling_inside  ? "NEW.TXT"
                                                                                   : outside.path().string();
      std::filesystem::create_symlink(points_to, link);

      EXPECT_FALSE(op.operation(files, "LASTGAMESSAVED.TXT"));
      EXPECT_EQ(outside.read("TARGET.TXT"), "precious\r\n");
      EXPECT_EQ(outside.names(), std::set<std::string>{"TARGET.TXT"});
      EXPECT_EQ(game.read("REAL.TXT"), "inside\r\n");
      EXPECT_EQ(game.names(), (std::set<std::string>{"LASTGAMESSAVED.TXT", "REAL.TXT"}));
      ASSERT_TRUE(std::filesystem::is_symlink(link));
      EXPECT_EQ(std::filesystem::read_symlink(link), points_to);
    }
  }
}

TEST_F(PosixFiles, ReadingStreamsTheWholeFileInAnyPieceSize) {
  std::string content;
  for (int i = 0; content.size() < 300000; ++i) content += "#####X#O####," + std::to_string(i) + ",1\r\n";
  folder.write("BIG.TXT", content);
  EXPECT_EQ(read_all(store, "BIG.TXT", 7), content);
  EXPECT_EQ(read_all(store, "BIG.TXT", 1 << 20), content);
  folder.write("EMPTY.TXT", "");
  EXPECT_EQ(read_all(store, "EMPTY.TXT", 10), "");
  EXPECT_EQ(store.open_read("MISSING.TXT"), nullptr);
}

TEST_F(PosixFiles, EveryCallClosesItsFile) {
  const std::size_t before = open_descriptors();
  store.kind_of("F.TXT");
  store.create_empty("F.TXT");
  store.append("F.TXT", "line\r\n");
  std::filesystem::create_directory(folder.path() / "DIR.TXT");
  store.append("DIR.TXT", "line\r\n");
  std::filesystem::create_symlink("F.TXT", folder.path() / "LINK.TXT");
  store.create_empty("LINK.TXT");
  store.append("LINK.TXT", "line\r\n");
  store.open_read("LINK.TXT");
  EXPECT_EQ(read_all(store, "F.TXT", 64), "line\r\n");
  EXPECT_EQ(open_descriptors(), before);
}

// A write that the disk refuses part-way (here the file size limit) leaves the complete
// lines and cuts the torn one back to where it began.
TEST_F(PosixFiles, AFailedAppendCutsTheFileBackToTheStartOfTheTornLine) {
  folder.write("L.TXT", "old\r\n");
  const int code = in_child([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20, 20};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    if (store.append("L.TXT", "line1\r\nline2 is far too long\r\n")) return 1;
    if (folder.read("L.TXT") != "old\r\nline1\r\n") return 2;
    // Nothing of this call's own bytes is kept when its first line is torn; the lines
    // already there stay.
    if (store.append("L.TXT", "a line that cannot fit\r\n")) return 3;
    if (folder.read("L.TXT") != "old\r\nline1\r\n") return 4;
    if (!store.append("L.TXT", "ok\r\n")) return 5;
    if (folder.read("L.TXT") != "old\r\nline1\r\nok\r\n") return 6;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

// Whole lines only: every complete line one that a writer wrote, and no NUL byte
// anywhere. A last piece without its line end is a write in progress, which readers skip.
bool only_whole_lines(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = bytes.substr(start, end + 1 - start);
    // "<writer letter><its letter repeated>\r\n", the letter repeated as often as the
    // line's first count says.
    const std::size_t comma = line.find(',');
    if (line.size() < 4 || comma == std::string::npos || line.compare(line.size() - 2, 2, "\r\n") != 0) return false;
    const std::string body = line.substr(comma + 1, line.size() - 2 - comma - 1);
    if (body != std::string(std::stoul(line.substr(1, comma - 1)), line[0])) return false;
  }
  return true;
}

// The file as it stands between two writes: the writers' own lock keeps them out while it
// is read (a read beside a write may see the write half done).
std::string read_between_writes(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return {};
  flock(fd, LOCK_SH);
  std::string bytes;
  char buffer[8192];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return bytes;
}

// Two games appending to one file on a full disk (here the file size limit, so that writes
// really come out short) and emptying it at times, as a new series does: each cut goes back
// to the start of its own torn line, never into the other game's bytes, and never past the
// end, which would leave NUL bytes.
TEST_F(PosixFiles, TwoGamesSharingAFileOnAFullDiskLeaveOnlyWholeLines) {
  const int code = in_child([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
      writers[writer] = fork();
      if (writers[writer] != 0) continue;
      PosixFileStore files(folder.path().string());
      std::mt19937 random(static_cast<unsigned>(writer) + 1);
      const char letter = static_cast<char>('a' + writer);
      for (int i = 0; i < 3000; ++i) {
        // One to three lines at once, as a won game's record is appended whole.
        std::string lines;
        for (unsigned n = random() % 3 + 1; n > 0; --n) {
          const std::size_t length = random() % 300;
          lines += letter + std::to_string(length) + "," + std::string(length, letter) + "\r\n";
        }
        if (!files.append("SHARED.TXT", lines) && random() % 4 == 0) files.create_empty("SHARED.TXT");
        if (!only_whole_lines(read_between_writes(folder.file("SHARED.TXT")))) _exit(1);
      }
      _exit(0);
    }
    int result = 0;
    for (const pid_t writer : writers) {
      int status = 0;
      waitpid(writer, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result = 1;
    }
    return result;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(only_whole_lines(folder.read("SHARED.TXT")));
}

// A lock that another program holds and never lets go (a game stopped with its file
// locked) makes an append give up after its few seconds of tries rather than freeze the
// game; with every pause of those tries ten times too long it waits 51 s. The append runs
// in a child so that the test ends at its bound either way; the bound leaves room for a
// loaded machine and the sanitizers.
TEST_F(PosixFiles, AnAppendToAFileLockedElsewhereFailsWithinSeconds) {
  folder.write("ZNTRXB7X6DATA1.TXT", "old\r\n");
  const int holder = open(folder.file("ZNTRXB7X6DATA1.TXT").c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) _exit(store.append("ZNTRXB7X6DATA1.TXT", "new\r\n") ? 1 : 0);
  const auto bound = std::chrono::seconds(15);
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - start < bound) {
    usleep(10000);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(holder);
  ASSERT_NE(ended, 0) << "the append still waited for the lock after 15 s";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the append did not fail";
  EXPECT_EQ(folder.read("ZNTRXB7X6DATA1.TXT"), "old\r\n");
  EXPECT_TRUE(store.append("ZNTRXB7X6DATA1.TXT", "new\r\n")) << "a released lock still kept the append out";
}

// The status an append tells of the file before its write is the one it found under the
// lock, taken after any wait for it, so its time is no earlier than the lock came free.
TEST_F(PosixFiles, AnAppendTellsTheStatusBeforeItsWriteAsTakenUnderTheLock) {
  folder.write("ZNTRXB7X6DATA1.TXT", "old\r\n");
  const int holder = open(folder.file("ZNTRXB7X6DATA1.TXT").c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  std::int64_t released = 0;
  std::thread releaser([holder, &released] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    released = stamp_nanoseconds(now);
    flock(holder, LOCK_UN);
  });
  const AppendOutcome outcome = store.append_telling_status("ZNTRXB7X6DATA1.TXT", "new\r\n", nullptr);
  releaser.join();
  close(holder);
  ASSERT_TRUE(outcome.whole && outcome.status);
  EXPECT_EQ(outcome.status->before.identity.size, 5u);
  EXPECT_GE(outcome.status->before.taken, released);
  EXPECT_LE(outcome.status->before.taken, outcome.status->after.taken);
}

TEST_F(PosixFiles, AReadOnlyFolderRefusesNewFilesButStillReads) {
  folder.write("READ.TXT", "kept\r\n");
  std::filesystem::permissions(folder.path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const int code = in_child([&] {
    // The superuser writes anywhere: act as an ordinary user for the check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    if (store.create_empty("NEW.TXT")) return 1;
    if (store.append("NEW.TXT", "x\r\n")) return 2;
    if (store.kind_of("NEW.TXT") != FileKind::missing) return 3;
    if (read_all(store, "READ.TXT", 64) != "kept\r\n") return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(folder.names(), std::set<std::string>{"READ.TXT"});
}

// A file the player may not read is still there: the store tells it apart from a missing
// one, so the game can say why it reads no records, and writes to it still work.
TEST_F(PosixFiles, AFileWithoutReadPermissionIsThereButDoesNotOpen) {
  folder.write("SECRET.TXT", "old\r\n");
  namespace fs = std::filesystem;
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(folder.file("SECRET.TXT"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  const int code = in_child([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    if (store.kind_of("SECRET.TXT") != FileKind::regular) return 1;
    if (store.open_read("SECRET.TXT") != nullptr) return 2;
    if (!store.append("SECRET.TXT", "new\r\n")) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
  // Only root reads a file without read permission, so the test gives it back first.
  fs::permissions(folder.file("SECRET.TXT"), fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(folder.read("SECRET.TXT"), "old\r\nnew\r\n");
}

}  // namespace
}  // namespace zantrix
