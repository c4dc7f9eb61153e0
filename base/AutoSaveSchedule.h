#pragma once
// When the next automatic copy of unsaved work is due: `minutes` after the work became unsaved,
// then every `minutes` while it stays so; never with 0 minutes. The window asks it at every tick of
// a timer (kCheckIntervalMs) and writes when it says so; times are milliseconds of a monotonic
// clock (QElapsedTimer), so tests pass their own.

#include <QtGlobal>
#include <optional>

class AutoSaveSchedule {
 public:
  // How often the window's timer asks.
  static constexpr int kCheckIntervalMs = 5000;

  explicit AutoSaveSchedule(int minutes = 0) { setMinutes(minutes); }
  void setMinutes(int minutes) { minutes_ = minutes > 0 ? minutes : 0; }
  int minutes() const { return minutes_; }

  // One tick: whether a copy is due at `nowMs`. Work that is no longer unsaved starts the
  // schedule afresh.
  bool due(qint64 nowMs, bool unsaved);
  // A copy was written (or found unchanged) at `nowMs`: the next one is due `minutes` later.
  void written(qint64 nowMs) { lastWritten_ = nowMs; }

 private:
  int minutes_ = 0;
  std::optional<qint64> unsavedSince_;
  std::optional<qint64> lastWritten_;
};
