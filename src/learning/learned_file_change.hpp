#pragma once

#include <cstdint>
#include <optional>

#include "platform/file_store.hpp"

namespace zantrix {

// The rule that tells a learned-data file's index what to read, from the file's status
// alone, so that the index stands for a whole reading of the file without reading it at
// every move.
//
// A status shows a write by its times and size, but the times are stamps of a clock that
// moves in ticks: a write within the tick of the last write keeps them, and an editor takes
// no lock, so the bytes can change under a status that looks the same. Hence three checks of
// the bytes, each paced on the statuses' own reading times (never the game's clock):
// - the last bytes (LearnedIndex::kCheckedBytes) before the end, compared at every reading
//   on, and at most once a tick while the file's last write is within a tick of the time
//   the index last knew it;
// - every byte before the end the index knew, compared after another writer's growth at
//   most once every kVerifyInterval, since an editor may change bytes anywhere and add some;
// - with a complete check (the series' totals) whatever is due is done at once.

// When the index compares every byte again after another writer's growth.
inline constexpr std::int64_t kVerifyInterval = 500'000'000;

// The time of a check never made: any time is later by more than every interval.
inline constexpr std::int64_t kNeverChecked = -kLatestStamp;

// What the index knows of its file besides its bytes.
struct KnownFile {
  FileStatus status;              // the file's bytes are those the index read or wrote at it
  std::int64_t tail_checked = 0;  // status.taken of the last reading that compared the last bytes
  std::int64_t verified = 0;      // status.taken of the last reading that compared every byte
  // Another writer's growth was taken since `verified` without comparing the bytes before it.
  bool growth_unverified = false;
  friend bool operator==(const KnownFile&, const KnownFile&) = default;
};

enum class CheckPace {
  paced,     // at a move: the checks keep their pace
  complete,  // before the totals are told: every check due is made now
};

enum class FileReading {
  none,        // the index stands for the file as it is
  read_on,     // from where the index stopped, comparing the last bytes before that
  from_start,  // another file, a shorter one, or bytes rewritten in place
};

struct ReadingPlan {
  FileReading reading = FileReading::none;
  bool verify = false;  // a reading on that also compares every byte read before
  friend bool operator==(const ReadingPlan&, const ReadingPlan&) = default;
};

// What to read of a file the index knows as `known`, whose status is now `now`.
ReadingPlan plan_reading(const KnownFile& known, const FileStatus& now, CheckPace pace);

// What the index knows after reading as `done` the file whose status was `now` just
// before; `known` is none when no status was known before (a first reading, which reads
// from the start, or readings made while the store told none).
KnownFile known_after_reading(const std::optional<KnownFile>& known, const FileStatus& now, ReadingPlan done);

// Whether the game's own append, which found the file under its lock as `before`, added its
// bytes to the very bytes the index knows: the same file, at the same size and stamps.
bool continues_known(const KnownFile& known, const FileStatus& before);

// What the index knows once it took the bytes of its own append, which left `after`.
KnownFile known_after_own_append(const KnownFile& known, const FileStatus& after);

}  // namespace zantrix
