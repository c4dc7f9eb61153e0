/*
 * Answers each timer tick whether unsaved work needs an automatic copy.
 */
#include "base/AutoSaveSchedule.h"

#include <algorithm>

bool AutoSaveSchedule::due(qint64 nowMs, bool unsaved) {
  if (!unsaved) {
    unsavedSince_.reset();
    lastWritten_.reset();
    return false;
  }
  if (!unsavedSince_) unsavedSince_ = nowMs;
  if (minutes_ == 0) return false;
  // Example: unsaved at 0, written at 90000, 1 minute: due from 150000.
  const qint64 from = std::max(*unsavedSince_, lastWritten_.value_or(*unsavedSince_));
  return nowMs - from >= qint64(minutes_) * 60000;
}
