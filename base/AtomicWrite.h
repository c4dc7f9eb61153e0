#pragma once
// Writes a whole file so that the target holds either its previous bytes or the new ones, never a
// mix or an empty file: the bytes go to a temporary file in the target's folder, every write, the
// flush and an fsync are checked, then the temporary file is renamed over the target and the folder
// is synced. On failure the temporary file is removed and the target is left as it was.
//
// Every file the programs write at run time goes through here (plans, libraries, pictures, ...).

#include <QByteArray>
#include <QString>

struct AtomicWriteResult {
  bool ok = true;
  int osError = 0;  // errno of the failing step, 0 when it succeeded
  QString reason;   // the operating system's reason in German words where we have them
  explicit operator bool() const { return ok; }
};

AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Convenience form: false with the reason in *reason.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason);

// The same, but for the name `path` itself: a symbolic link there (dangling or not) is replaced by
// the written file instead of being followed, so nothing outside the folder is written. For files
// in a place another user may have prepared (the desktop's data folders).
AtomicWriteResult replaceFileAtomically(const QString& path, const QByteArray& bytes);

// The text shown to the user for an errno value (systemErrorText): "Der Datenträger ist voll." for
// a full disk or quota, the other common causes in German, else the system's own description.
QString writeErrorText(int osError);

// Fault injection for tests: make one step of the next writes fail as if the system had said
// `osError`. `nth` counts the calls of that step from 1 (only writes are called more than once per
// file: the bytes go out in chunks of `kAtomicWriteChunk`). Scoped: the fault is cleared when the
// object goes out of scope. Not thread-safe by design: tests set it on the thread that writes.
enum class WriteStep { Open, Write, Flush, Sync, Rename };
inline constexpr qint64 kAtomicWriteChunk = 64 * 1024;

class ScopedWriteFault {
 public:
  ScopedWriteFault(WriteStep step, int nth = 1, int osError = 28 /* ENOSPC */);
  ~ScopedWriteFault();
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
  // How many times the faulty step was reached (a test can tell whether the fault fired).
  int hits() const;
};
