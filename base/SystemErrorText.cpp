/*
 * Gives German reasons for file failures from one table of errno values: systemErrorText looks the
 * number up directly, while fileErrorText has only Qt's error string and so matches that text
 * against each row's system or Qt wording before falling back.
 */
#include "base/SystemErrorText.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

struct Cause {
  int osError;
  const char* text;  // UTF-8
};

// The causes a user meets and can act on; the order decides which sentence a shared text gets.
constexpr Cause kCauses[] = {
    {EROFS, "Der Ordner ist schreibgeschützt."},
    {ENOSPC, "Der Datenträger ist voll."},
    {EDQUOT, "Der Datenträger ist voll."},
    {EACCES, "Zugriff verweigert."},
    {EPERM, "Zugriff verweigert."},
    {ENOENT, "Die Datei oder der Ordner ist nicht vorhanden."},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner."},
    {EISDIR, "Der Name gehört zu einem Ordner, nicht zu einer Datei."},
    {EEXIST, "Die Datei ist bereits vorhanden."},
    {ENAMETOOLONG, "Der Dateiname ist zu lang."},
    {EBUSY, "Die Datei wird gerade verwendet."},
    {ETXTBSY, "Die Datei wird gerade verwendet."},
    {EMFILE, "Es sind zu viele Dateien geöffnet."},
    {ENFILE, "Es sind zu viele Dateien geöffnet."},
    {EFBIG, "Die Datei ist zu groß."},
    {EIO, "Der Datenträger meldet einen Lese- oder Schreibfehler."},
    {ELOOP, "Der Pfad enthält zu viele Verknüpfungen."},
};

// strerror words the cause in the C library's current language; fromLocal8Bit decodes it in the
// local encoding.
QString systemText(int osError) { return QString::fromLocal8Bit(std::strerror(osError)); }

// Qt words a few causes itself, through its translations, instead of asking the system.
bool qtWords(const QString& qtText, int osError) {
  const char* own = nullptr;
  switch (osError) {
    case EACCES: own = "Permission denied"; break;
    case EMFILE: own = "Too many open files"; break;
    case ENOENT: own = "No such file or directory"; break;
    case ENOSPC: own = "No space left on device"; break;
    default: return false;
  }
  // Both the English wording and its translation in the "QIODevice" context match, so a Qt running
  // with translations is still recognised.
  return qtText == QLatin1String(own) || qtText == QCoreApplication::translate("QIODevice", own);
}

}  // namespace

QString systemErrorText(int osError) {
  // The first row with the number wins; unknown numbers get the system's own text.
  for (const Cause& c : kCauses)
    if (c.osError == osError) return QString::fromUtf8(c.text);
  return systemText(osError);
}

QString fileErrorText(const QFileDevice& file) {
  const QString qtText = file.errorString();
  for (const Cause& c : kCauses)
    if (qtText == systemText(c.osError) || qtWords(qtText, c.osError)) return QString::fromUtf8(c.text);
  // A permission failure with unrecognised text still gets "Zugriff verweigert.".
  if (file.error() == QFileDevice::PermissionsError) return systemErrorText(EACCES);
  return qtText;
}
