#include "learning/prefix_hash.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "learning/lane_hash_collision.hpp"

namespace zantrix {
namespace {

PrefixHash hash_of(const std::string& bytes) {
  PrefixHash hash;
  hash.add(bytes.data(), bytes.size());
  return hash;
}

std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A reading takes the bytes in whatever pieces the file gives: the hash must not depend
// on them.
TEST(PrefixHash, IsTheSameWhateverThePiecesTheBytesComeIn) {
  const std::string bytes = random_bytes(1000, 1);
  std::mt19937 random(2);
  for (int round = 0; round < 50; ++round) {
    PrefixHash hash;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t piece = std::min<std::size_t>(random() % 70, bytes.size() - at);
      hash.add(bytes.data() + at, piece);
      at += piece;
    }
    EXPECT_EQ(hash, hash_of(bytes)) << round;
    EXPECT_EQ(hash.size(), bytes.size());
  }
}

// The index takes the hash at the end of the last reading and goes on adding the bytes past
// it: taking it must give the hash of the bytes so far and leave the rest as it would be.
// Long enough for several of XXH3's blocks of 1024 bytes and its internal buffer.
TEST(PrefixHash, TakenAtAnyPointItIsTheHashOfTheBytesSoFar) {
  const std::string bytes = random_bytes(5000, 5);
  std::mt19937 random(6);
  PrefixHash hash;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t piece = std::min<std::size_t>(random() % 700, bytes.size() - at);
    hash.add(bytes.data() + at, piece);
    at += piece;
    ASSERT_EQ(hash, hash_of(bytes.substr(0, at))) << at;
  }
  EXPECT_EQ(hash, hash_of(bytes));
}

// An edit in place changes one or a few bytes: any one of them, anywhere, tells.
TEST(PrefixHash, TellsEveryByteChangedAndEveryLength) {
  const std::string bytes = random_bytes(100, 3);
  const PrefixHash original = hash_of(bytes);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (const int flip : {1, 0x80, 0xff}) {
      std::string edited = bytes;
      edited[at] = static_cast<char>(edited[at] ^ flip);
      EXPECT_FALSE(hash_of(edited) == original) << at << " " << flip;
    }
  }
  EXPECT_FALSE(hash_of(bytes.substr(0, 99)) == original);
  EXPECT_FALSE(hash_of(bytes + '\0') == original);
  EXPECT_FALSE(hash_of(std::string(64, '\0')) == hash_of(std::string(65, '\0')));
}

// Bytes computed from the file can undo an edit for a hash whose steps can be undone: an
// edit, then 8 bytes one step on that bring its lane back. The check's hash is keyed anew
// for each run, so such bytes cannot be computed for it.
TEST(PrefixHash, TellsAnEditFromOneUndoneForAPlainRunningHash) {
  const std::string bytes = random_bytes(4096, 4);
  const PrefixHash original = hash_of(bytes);
  // One edit in each lane, at the start, in the middle of a step, and near the end.
  for (const std::size_t at : {0u, 9u, 18u, 31u, 1000u, 2048u + 27u, 4096u - 70u}) {
    std::string edited = bytes;
    edited[at] = static_cast<char>(edited[at] ^ 1);
    const std::size_t fixed = learn_test::bring_lane_back(bytes, edited, at);
    ASSERT_EQ(fixed - at / 32 * 32, 32 + at % 32 / 8 * 8) << at;
    ASSERT_EQ(learn_test::LaneHash::lanes_of(edited, edited.size()),
              learn_test::LaneHash::lanes_of(bytes, bytes.size()))
        << at << ": the plain running hash is fooled";
    EXPECT_FALSE(hash_of(edited) == original) << at;
  }
}

constexpr const char* kPrintHashVariable = "ZANTRIX_PRINT_PREFIX_HASH";
constexpr const char* kHashMark = "prefix hash: ";

// The hash of the same bytes in a run of this test program of its own, started without a
// shell so that nothing in the program's path is taken as a command.
std::string hash_in_another_run() {
  int out[2];
  if (pipe(out) != 0) return "<no pipe>";
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    setenv(kPrintHashVariable, "1", 1);
    execl("/proc/self/exe", "prefix_hash_run", "--gtest_filter=PrefixHash.IsKeyedAnewForEachRun",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string output;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (child < 0) return "<no run>";
  int status = 0;
  waitpid(child, &status, 0);
  const std::size_t mark = output.find(kHashMark);
  if (mark == std::string::npos) return "<no hash>";
  const std::size_t start = mark + std::string(kHashMark).size();
  return output.substr(start, output.find('\n', start) - start);
}

// Whoever writes the file sees every run's bytes, so a secret that stays from run to run
// (a fixed one, or one drawn from a fixed seed) could be learned from a run and used
// against the next: the same bytes hash to another value in every run.
TEST(PrefixHash, IsKeyedAnewForEachRun) {
  const std::string bytes = "\"##################XO######################\",\"C1\",3,1\r\n";
  if (std::getenv(kPrintHashVariable)) {
    const XXH128_hash_t value = hash_of(bytes).value();
    std::printf("%s%016llx%016llx\n", kHashMark, static_cast<unsigned long long>(value.high64),
                static_cast<unsigned long long>(value.low64));
    return;
  }
  const std::string first = hash_in_another_run();
  const std::string second = hash_in_another_run();
  ASSERT_EQ(first.size(), 32u) << first;
  ASSERT_EQ(second.size(), 32u) << second;
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace zantrix
