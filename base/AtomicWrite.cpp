#include "base/AtomicWrite.h"

#include "base/SystemErrorText.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Fault {
  bool active = false;
  WriteStep step = WriteStep::Write;
  int nth = 1;
  int osError = ENOSPC;
  int calls = 0;
};
Fault g_fault;

// True when the injected fault fires at this call of `step`; sets errno as the system would.
bool injected(WriteStep step) {
  if (!g_fault.active || g_fault.step != step) return false;
  if (++g_fault.calls != g_fault.nth) return false;
  errno = g_fault.osError;
  return true;
}

AtomicWriteResult failure(int err) {
  AtomicWriteResult r;
  r.ok = false;
  r.osError = err;
  r.reason = writeErrorText(err);
  return r;
}

// The file the path finally names, so that a symbolic link keeps pointing at the new content.
QString resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) {
    const QString target = info.symLinkTarget();
    if (!target.isEmpty()) return target;
  }
  return info.absoluteFilePath();
}

bool writeAll(int fd, const char* data, qint64 size) {
  qint64 done = 0;
  while (done < size) {
    const qint64 chunk = std::min<qint64>(kAtomicWriteChunk, size - done);
    if (injected(WriteStep::Write)) return false;
    const ssize_t n = ::write(fd, data + done, size_t(chunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += n;
  }
  return true;
}

void syncFolder(const QString& folder) {
  // Makes the rename durable. The new file is already in place, so a failure here is not reported:
  // the target must never be called unwritten when it holds the new bytes.
  const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

}  // namespace

QString writeErrorText(int osError) { return systemErrorText(osError); }

namespace {

enum class LinkRule { Follow, Replace };

AtomicWriteResult writeAtomically(const QString& path, const QByteArray& bytes, LinkRule links) {
  const QString target = links == LinkRule::Follow ? resolvedTarget(path) : QFileInfo(path).absoluteFilePath();
  const QFileInfo info(target);
  const QString folder = info.absolutePath();

  // A new file gets the usual permissions: open() applies the umask itself (reading the umask
  // means setting it, which would race with other threads creating files). An existing file keeps
  // its own permissions; a link that is replaced passes none on.
  struct stat st {};
  const QByteArray encoded = QFile::encodeName(target);
  const bool exists = links == LinkRule::Follow ? ::stat(encoded.constData(), &st) == 0
                                                : ::lstat(encoded.constData(), &st) == 0 && !S_ISLNK(st.st_mode);

  if (injected(WriteStep::Open)) return failure(errno);
  const QByteArray stem = QFile::encodeName(QDir(folder).filePath(QLatin1Char('.') + info.fileName())) + '.';
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failure(errno);

  auto abandon = [&](int err) {
    ::close(fd);
    ::unlink(temp.constData());
    return failure(err);
  };
  if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) return abandon(errno);
  if (!writeAll(fd, bytes.constData(), bytes.size())) return abandon(errno);
  // Writes are unbuffered, so nothing waits in a buffer of ours; the flush step stands for a
  // delayed write error that the system reports late (the fault seam exercises it).
  if (injected(WriteStep::Flush)) return abandon(errno);
  if (injected(WriteStep::Sync) || ::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return failure(err);
  }
  if (injected(WriteStep::Rename) || ::rename(temp.constData(), encoded.constData()) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return failure(err);
  }
  syncFolder(folder);
  return {};
}

}  // namespace

AtomicWriteResult writeFileAtomically(const QString& path, const QByteArray& bytes) {
  return writeAtomically(path, bytes, LinkRule::Follow);
}

AtomicWriteResult replaceFileAtomically(const QString& path, const QByteArray& bytes) {
  return writeAtomically(path, bytes, LinkRule::Replace);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
  const AtomicWriteResult r = writeFileAtomically(path, bytes);
  if (!r.ok && reason) *reason = r.reason;
  return r.ok;
}

ScopedWriteFault::ScopedWriteFault(WriteStep step, int nth, int osError) {
  g_fault = Fault{true, step, nth, osError, 0};
}

ScopedWriteFault::~ScopedWriteFault() { g_fault = Fault{}; }

int ScopedWriteFault::hits() const { return g_fault.calls; }
