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
// no lock, so the bytes can change under a status that looks the same. Hence two comparisons
// of the bytes with those read before, each paced on the statuses' own reading times (never
// the game's clock), and a pace that lifts both:
// - the tail compare: the last LearnedIndex::kTailBytes before the end, compared at every
//   reading on, and at most once a tick while the file's last write is within a tick of the
//   time the index last knew it;
// - the verify: every byte before the end the index knew, compared after another writer's
//   growth at most once every kVerifyInterval, since an editor may change bytes anywhere and
//   add some;
// - at the complete pace (the series' totals) whatever comparison is due is made at once.

// When the index compares every byte again after another writer's growth.
inline constexpr std::int64_t kVerifyInterval = 500'000'000;

// The time of a comparison never made: any time is later by more than every interval.
inline constexpr std::int64_t kNeverCompared = -kLatestStamp;

// What the index knows of its file besides its bytes.
struct KnownFile {
  FileStatus status;               // the file's bytes are those the index read or wrote at it
  std::int64_t tail_compared = 0;  // status.taken of the last reading that made the tail compare
  std::int64_t verified = 0;       // status.taken of the last reading that verified every byte
  // Another writer's growth was taken since `verified` without comparing the bytes before it.
  bool growth_unverified = false;
  friend bool operator==(const KnownFile&, const KnownFile&) = default;
};

enum class RefreshPace {
  paced,     // at a move: the comparisons keep their pace
  complete,  // before the totals are told: every comparison due is made now
};

enum class FileReading {
  none,        // the index stands for the file as it is
  read_on,     // from where the index stopped, with the tail compare before that
  from_start,  // another file, a shorter one, or bytes rewritten in place
};

struct ReadingPlan {
  FileReading reading = FileReading::none;
  bool verify = false;  // a reading on that also compares every byte read before
  friend bool operator==(const ReadingPlan&, const ReadingPlan&) = default;
};

// What to read of a file the index knows as `known`, whose status is now `now`.
ReadingPlan plan_reading(const KnownFile& known, const FileStatus& now, RefreshPace pace);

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
