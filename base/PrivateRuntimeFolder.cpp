#include "base/PrivateRuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder (lstat: a link is no folder) owned by us and open to nobody else.
bool isPrivateFolder(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

}  // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder(const QString& tempFolder) {
  QString base = tempFolder.isEmpty() ? QDir::tempPath() : tempFolder;
  while (base.size() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QByteArray named = QFile::encodeName(base) + "/runtime-" + QByteArray::number(qulonglong(::getuid()));
  // mkdir never follows a link in its last component: an existing link gives EEXIST and is left
  // as it is; only lstat decides whether what is there may be used.
  if ((::mkdir(named.constData(), 0700) == 0 || errno == EEXIST) && isPrivateFolder(named)) {
    path_ = QFile::decodeName(named);
    return;
  }
  QByteArray pattern = named + "-XXXXXX";
  if (::mkdtemp(pattern.data()) && isPrivateFolder(pattern)) {
    path_ = QFile::decodeName(pattern);
    fresh_ = true;
  }
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
  // Only a folder of this run goes; the named one is kept for the next run, as a session's is.
  if (fresh_) QDir(path_).removeRecursively();
}

void PrivateRuntimeFolder::applyWhenUnset() const {
  if (path_.isEmpty() || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path_));
}
