#include "learning/learned_file_change.hpp"

#include <algorithm>

namespace zantrix {
namespace {

bool same_stamps(const FileStatus& a, const FileStatus& b) {
  return a.identity == b.identity && a.modified == b.modified && a.changed == b.changed;
}

// The file's last write lies more than a tick before the status was taken: a later write
// gets later stamps.
bool settled(const FileStatus& status) {
  return std::max(status.modified, status.changed) < status.taken - status.granularity;
}

// At least `interval` since `then`; a clock set back counts as the interval passed, so a
// comparison is never put off by it.
bool passed(std::int64_t now, std::int64_t then, std::int64_t interval) { return now < then || now - then >= interval; }

}  // namespace

ReadingPlan plan_reading(const KnownFile& known, const FileStatus& now, RefreshPace pace) {
  const FileStatus& was = known.status;
  if (!same_file(was.identity, now.identity) || now.identity.size < was.identity.size)
    return {FileReading::from_start, false};
  const bool complete = pace == RefreshPace::complete;
  const bool grown = now.identity.size > was.identity.size;
  const bool verify =
      (grown || known.growth_unverified) && (complete || passed(now.taken, known.verified, kVerifyInterval));
  if (grown) return {FileReading::read_on, verify};
  if (!same_stamps(was, now)) return {FileReading::from_start, false};
  if (verify) return {FileReading::read_on, true};
  if (settled(was)) return {};
  if (complete || passed(now.taken, known.tail_compared, was.granularity)) return {FileReading::read_on, false};
  return {};
}

KnownFile known_after_reading(const std::optional<KnownFile>& known, const FileStatus& now, ReadingPlan done) {
  if (done.reading == FileReading::from_start || (done.reading == FileReading::read_on && done.verify))
    return {now, now.taken, now.taken, false};
  // Bytes kept from readings made without a status: nothing tells when every byte was last
  // compared, so the next verify is due at once.
  if (!known) return {now, done.reading == FileReading::read_on ? now.taken : kNeverCompared, kNeverCompared, true};
  if (done.reading == FileReading::none) return *known;
  return {now, now.taken, known->verified, known->growth_unverified || now.identity.size > known->status.identity.size};
}

bool continues_known(const KnownFile& known, const FileStatus& before) { return same_stamps(known.status, before); }

KnownFile known_after_own_append(const KnownFile& known, const FileStatus& after) {
  KnownFile appended = known;
  appended.status = after;
  return appended;
}

}  // namespace zantrix
