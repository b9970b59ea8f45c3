#include "platform/posix_file_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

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

TEST_F(PosixFiles, ExistsOnlyForARegularFileOfThatName) {
  EXPECT_FALSE(store.exists("LOG.TXT"));
  folder.write("LOG.TXT", "x");
  EXPECT_TRUE(store.exists("LOG.TXT"));
  std::filesystem::create_directory(folder.path() / "DIR.TXT");
  EXPECT_FALSE(store.exists("DIR.TXT"));
  ASSERT_EQ(mkfifo(folder.file("PIPE.TXT").c_str(), 0600), 0);
  EXPECT_FALSE(store.exists("PIPE.TXT"));
  for (const char* name : {"", ".", "..", "../LOG.TXT", "sub/LOG.TXT"}) EXPECT_FALSE(store.exists(name)) << name;
}

TEST_F(PosixFiles, CreateEmptyMakesOrEmptiesTheFile) {
  EXPECT_TRUE(store.create_empty("NEW.TXT"));
  EXPECT_TRUE(store.exists("NEW.TXT"));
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
  store.exists("F.TXT");
  store.create_empty("F.TXT");
  store.append("F.TXT", "line\r\n");
  std::filesystem::create_directory(folder.path() / "DIR.TXT");
  store.append("DIR.TXT", "line\r\n");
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

TEST_F(PosixFiles, AReadOnlyFolderRefusesNewFilesButStillReads) {
  folder.write("READ.TXT", "kept\r\n");
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                  std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const int code = in_child([&] {
    // The superuser writes anywhere: act as an ordinary user for the check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    if (store.create_empty("NEW.TXT")) return 1;
    if (store.append("NEW.TXT", "x\r\n")) return 2;
    if (store.exists("NEW.TXT")) return 3;
    if (read_all(store, "READ.TXT", 64) != "kept\r\n") return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(folder.names(), std::set<std::string>{"READ.TXT"});
}

}  // namespace
}  // namespace zantrix
