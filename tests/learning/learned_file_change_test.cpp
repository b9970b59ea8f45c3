#include "learning/learned_file_change.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/posix_file_store.hpp"

namespace zantrix {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kSecond = 1'000 * kMs;
constexpr std::int64_t kTick = 20 * kMs;             // stamps with nanoseconds
constexpr std::int64_t kWholeSeconds = 2 * kSecond;  // stamps of whole seconds
constexpr std::int64_t kHalfSecond = 500 * kMs;      // the pace of the whole comparisons

FileStatus status(std::uint64_t size, std::int64_t modified, std::int64_t changed, std::int64_t taken,
                  std::int64_t granularity = kTick, std::uint64_t inode = 7) {
  return {{1, inode, size}, modified, changed, taken, granularity};
}

constexpr ReadingPlan kNothing{FileReading::none, false};
constexpr ReadingPlan kReadOn{FileReading::read_on, false};
constexpr ReadingPlan kVerify{FileReading::read_on, true};
constexpr ReadingPlan kFromStart{FileReading::from_start, false};

// A file read at 100 s, last written at 90 s: long settled, and every byte verified then.
const KnownFile kSettled{status(1000, 90 * kSecond, 90 * kSecond, 100 * kSecond), 100 * kSecond, 100 * kSecond, false};

KnownFile written_at(std::int64_t last_write, std::int64_t granularity = kTick) {
  const std::int64_t read = 100 * kSecond;
  return {status(1000, last_write, last_write, read, granularity), read, read, false};
}

// Read at 100 s, with the file's times as given.
KnownFile stamped_at(std::int64_t modified, std::int64_t changed) {
  const std::int64_t read = 100 * kSecond;
  return {status(1000, modified, changed, read), read, read, false};
}

TEST(LearnedFileChange, PlansWhatToReadFromTheStatusAlone) {
  const std::int64_t read = 100 * kSecond;
  KnownFile unverified = kSettled;
  unverified.growth_unverified = true;
  const struct {
    const char* what;
    KnownFile known;
    FileStatus now;
    RefreshPace pace;
    ReadingPlan plan;
  } cases[]{
      {"nothing moved since long before", kSettled, status(1000, 90 * kSecond, 90 * kSecond, read + kMs),
       RefreshPace::paced, kNothing},
      {"nor for the totals", kSettled, status(1000, 90 * kSecond, 90 * kSecond, read + kMs), RefreshPace::complete,
       kNothing},
      {"another file under the name", kSettled, status(1000, 90 * kSecond, 90 * kSecond, read + kMs, kTick, 8),
       RefreshPace::paced, kFromStart},
      {"shorter", kSettled, status(999, 101 * kSecond, 101 * kSecond, read + 2 * kSecond), RefreshPace::paced,
       kFromStart},
      {"same length, both times moved", kSettled, status(1000, 101 * kSecond, 101 * kSecond, read + 2 * kSecond),
       RefreshPace::paced, kFromStart},
      {"same length, only the change time moved (the modification time put back)", kSettled,
       status(1000, 90 * kSecond, 101 * kSecond, read + 2 * kSecond), RefreshPace::paced, kFromStart},
      {"same length, only the modification time moved", kSettled,
       status(1000, 101 * kSecond, 90 * kSecond, read + 2 * kSecond), RefreshPace::paced, kFromStart},
      // Growth by another writer: the new bytes and the last ones before them at once,
      // every byte before them at most every half second.
      {"grown, half a second after the last whole check", kSettled,
       status(1100, 101 * kSecond, 101 * kSecond, read + kHalfSecond), RefreshPace::paced, kVerify},
      {"grown, just within half a second", kSettled, status(1100, 101 * kSecond, 101 * kSecond, read + kHalfSecond - 1),
       RefreshPace::paced, kReadOn},
      {"grown, for the totals", kSettled, status(1100, 101 * kSecond, 101 * kSecond, read + 1), RefreshPace::complete,
       kVerify},
      {"unverified growth, nothing since, half a second on", unverified,
       status(1000, 90 * kSecond, 90 * kSecond, read + kHalfSecond), RefreshPace::paced, kVerify},
      {"unverified growth, nothing since, just within", unverified,
       status(1000, 90 * kSecond, 90 * kSecond, read + kHalfSecond - 1), RefreshPace::paced, kNothing},
      {"unverified growth, for the totals", unverified, status(1000, 90 * kSecond, 90 * kSecond, read + 1),
       RefreshPace::complete, kVerify},
      {"unverified growth, then an edit in place", unverified, status(1000, 101 * kSecond, 101 * kSecond, read + 1),
       RefreshPace::paced, kFromStart},
      // The stamps' margin: a write within a tick of the reading can keep every field.
      {"last write just over a tick before the reading", written_at(read - kTick - 1),
       status(1000, read - kTick - 1, read - kTick - 1, read + kTick), RefreshPace::paced, kNothing},
      {"last write a tick before the reading", written_at(read - kTick),
       status(1000, read - kTick, read - kTick, read + kTick), RefreshPace::paced, kReadOn},
      {"last write within the tick, tail compared again a tick on", written_at(read - kMs),
       status(1000, read - kMs, read - kMs, read + kTick), RefreshPace::paced, kReadOn},
      {"last write within the tick, tail compared within a tick", written_at(read - kMs),
       status(1000, read - kMs, read - kMs, read + kTick - 1), RefreshPace::paced, kNothing},
      {"last write within the tick, for the totals", written_at(read - kMs),
       status(1000, read - kMs, read - kMs, read + 1), RefreshPace::complete, kReadOn},
      {"last write within the tick, the clock set back", written_at(read - kMs),
       status(1000, read - kMs, read - kMs, read - kSecond), RefreshPace::paced, kReadOn},
      {"modified long before, changed within the tick", stamped_at(90 * kSecond, read - kMs),
       status(1000, 90 * kSecond, read - kMs, read + kTick), RefreshPace::paced, kReadOn},
      {"modified within the tick, changed long before", stamped_at(read - kMs, 90 * kSecond),
       status(1000, read - kMs, 90 * kSecond, read + kTick), RefreshPace::paced, kReadOn},
      // Whole-second stamps may round to two seconds.
      {"whole seconds, written 1.5 s before the reading", written_at(read - 1500 * kMs, kWholeSeconds),
       status(1000, read - 1500 * kMs, read - 1500 * kMs, read + 3 * kSecond, kWholeSeconds), RefreshPace::paced,
       kReadOn},
      {"whole seconds, written just over 2 s before", written_at(read - kWholeSeconds - 1, kWholeSeconds),
       status(1000, read - kWholeSeconds - 1, read - kWholeSeconds - 1, read + 3 * kSecond, kWholeSeconds),
       RefreshPace::paced, kNothing},
      {"whole seconds, tail compared again within two seconds", written_at(read - kMs, kWholeSeconds),
       status(1000, read - kMs, read - kMs, read + kWholeSeconds - 1, kWholeSeconds), RefreshPace::paced, kNothing},
      // Stamps as far from today as a status holds: one beyond the time of the reading is
      // never settled; the clock itself may stand at either edge.
      {"stamped at the latest time", stamped_at(kLatestStamp, kLatestStamp),
       status(1000, kLatestStamp, kLatestStamp, read + kTick), RefreshPace::paced, kReadOn},
      {"modified at the earliest time, changed long ago", stamped_at(-kLatestStamp, 90 * kSecond),
       status(1000, -kLatestStamp, 90 * kSecond, read + kTick), RefreshPace::paced, kNothing},
      {"modified at the earliest time, then at the latest", stamped_at(-kLatestStamp, 90 * kSecond),
       status(1000, kLatestStamp, 101 * kSecond, read + kTick), RefreshPace::paced, kFromStart},
      {"the clock at the latest time", stamped_at(-kLatestStamp, -kLatestStamp),
       status(1000, -kLatestStamp, -kLatestStamp, kLatestStamp), RefreshPace::paced, kNothing},
      {"the clock at the earliest time, last written within the tick", stamped_at(read - kMs, read - kMs),
       status(1000, read - kMs, read - kMs, -kLatestStamp), RefreshPace::paced, kReadOn},
  };
  for (const auto& c : cases) EXPECT_EQ(plan_reading(c.known, c.now, c.pace), c.plan) << c.what;
}

TEST(LearnedFileChange, AReadingMovesTheTimesItsComparisonsArePacedOn) {
  const FileStatus grown = status(1100, 101 * kSecond, 101 * kSecond, 102 * kSecond);
  const std::int64_t was = kSettled.verified;
  EXPECT_EQ(known_after_reading(std::nullopt, grown, kFromStart), (KnownFile{grown, grown.taken, grown.taken, false}));
  // Bytes read while no status was known: only the last ones were compared now.
  EXPECT_EQ(known_after_reading(std::nullopt, grown, kReadOn), (KnownFile{grown, grown.taken, kNeverCompared, true}));
  EXPECT_EQ(plan_reading(KnownFile{grown, grown.taken, kNeverCompared, true}, grown, RefreshPace::paced), kVerify);
  EXPECT_EQ(known_after_reading(kSettled, grown, kReadOn), (KnownFile{grown, grown.taken, was, true}));
  EXPECT_EQ(known_after_reading(kSettled, grown, kVerify), (KnownFile{grown, grown.taken, grown.taken, false}));
  EXPECT_EQ(known_after_reading(kSettled, grown, kFromStart), (KnownFile{grown, grown.taken, grown.taken, false}));
  KnownFile unverified = kSettled;
  unverified.growth_unverified = true;
  const FileStatus same = status(1000, 90 * kSecond, 90 * kSecond, 100 * kSecond + 1);
  EXPECT_EQ(known_after_reading(unverified, same, kReadOn), (KnownFile{same, same.taken, was, true}));
  EXPECT_EQ(known_after_reading(unverified, same, kNothing), unverified);
}

TEST(LearnedFileChange, TheGamesOwnAppendContinuesOnlyTheVeryFileTheIndexKnows) {
  const FileStatus& known = kSettled.status;
  EXPECT_TRUE(continues_known(kSettled, status(1000, known.modified, known.changed, known.taken + kSecond)));
  EXPECT_FALSE(continues_known(kSettled, status(1010, 101 * kSecond, 101 * kSecond, 102 * kSecond)))
      << "another writer appended first";
  EXPECT_FALSE(continues_known(kSettled, status(1000, 101 * kSecond, 101 * kSecond, 102 * kSecond)))
      << "edited in place";
  EXPECT_FALSE(continues_known(kSettled, status(1000, known.modified, 101 * kSecond, 102 * kSecond)))
      << "the modification time put back";
  EXPECT_FALSE(continues_known(kSettled, status(1000, known.modified, known.changed, 102 * kSecond, kTick, 8)))
      << "another file";

  // The write's status stands for the bytes; the checks keep their pace.
  const FileStatus after = status(1200, 102 * kSecond, 102 * kSecond, 102 * kSecond + 1);
  KnownFile expected = kSettled;
  expected.status = after;
  EXPECT_EQ(known_after_own_append(kSettled, after), expected);
  // Written just now: the tail is compared once a tick, not at every move.
  EXPECT_EQ(plan_reading(expected, status(1200, after.modified, after.changed, after.taken + kMs), RefreshPace::paced),
            kReadOn)
      << "the last check of the bytes was long before";
  expected.tail_compared = after.taken;
  EXPECT_EQ(plan_reading(expected, status(1200, after.modified, after.changed, after.taken + kMs), RefreshPace::paced),
            kNothing);
}

// How coarse the system's stamps are taken to be is what lets an edit within a stamp's tick
// be seen: the file counts as settled only once a reading is taken more than that tick after
// its last write, so an edit that keeps every field is still compared for. Stamps of whole
// seconds may lie up to two seconds behind the write (a file system that rounds to two);
// stamps with nanoseconds come from a clock of ticks of 10 ms at most, and so settle soon
// after, even where one of them happens to show no nanoseconds: the last bytes are not
// compared again and again for seconds after every write.
TEST(LearnedFileChange, AnEditWithinTheTickOfTheSystemsStampsIsSeen) {
  const struct {
    const char* what;
    long modified_nanoseconds;
    long changed_nanoseconds;
    std::int64_t tick;     // the longest an edit may follow the write and keep its stamps
    std::int64_t settled;  // from the stamps, when the file counts as settled
  } cases[]{
      {"whole seconds", 0, 0, 2 * kSecond, 3 * kSecond},
      {"nanoseconds", 123'456'789, 987'654'321, 10 * kMs, 100 * kMs},
      {"nanoseconds, whole in the modification time", 0, 5, 10 * kMs, 100 * kMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat info {};
    info.st_ino = 7;
    info.st_size = 1000;
    info.st_mtim = {1000, c.modified_nanoseconds};
    info.st_ctim = {1000, c.changed_nanoseconds};
    const std::int64_t stamp = 1000 * kSecond + std::max(c.modified_nanoseconds, c.changed_nanoseconds);
    // Read just before the tick ran out: an edit then keeps every stamp, and is compared
    // for by the time the file counts as settled.
    const FileStatus read = file_status_of(info, stamp + c.tick - kMs);
    const KnownFile known{read, read.taken, read.taken, false};
    EXPECT_EQ(plan_reading(known, file_status_of(info, read.taken + c.settled), RefreshPace::paced), kReadOn);
    // Read once settled: nothing to compare at any move after.
    const FileStatus settled = file_status_of(info, stamp + c.settled);
    const KnownFile settled_known{settled, settled.taken, settled.taken, false};
    EXPECT_EQ(plan_reading(settled_known, file_status_of(info, settled.taken + 5 * kSecond), RefreshPace::paced),
              kNothing);
  }
}

}  // namespace
}  // namespace zantrix
