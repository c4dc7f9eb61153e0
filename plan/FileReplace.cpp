/*
 * QSaveFile, with its direct-write fallback off, leaves the target untouched until commit renames
 * the finished temporary file over it.
 */
#include "plan/FileReplace.h"

#include <QSaveFile>

bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error, qint64 failAfter) {
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  const qint64 size = failAfter >= 0 ? std::min<qint64>(failAfter, bytes.size()) : bytes.size();
  // A write cut short by failAfter counts as failed even when the device accepted those bytes.
  if (file.write(bytes.constData(), size) != size || size != bytes.size()) {
    if (error) *error = size != bytes.size() ? QStringLiteral("Schreibfehler") : file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}
