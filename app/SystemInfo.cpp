/*
 * Names the operating system from the kernel type and version, and finds the login name of the
 * current user.
 */
#include "app/SystemInfo.h"

#include <QStringList>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

// Only "winnt" is recognised. Major version "4" matches with any minor; otherwise the first two
// parts are compared, so "5.1.2600" gives "5.1". A version without a dot is compared whole.
QString osNameFor(const QString& kernelType, const QString& kernelVersion) {
  if (kernelType == QLatin1String("winnt")) {
    const QStringList parts = kernelVersion.split(QLatin1Char('.'));
    const QString majorMinor = parts.size() >= 2 ? parts[0] + QLatin1Char('.') + parts[1] : kernelVersion;
    if (parts.value(0) == QLatin1String("4")) return QStringLiteral("Windows NT");
    if (majorMinor == QLatin1String("5.0")) return QStringLiteral("Windows 2000");
    if (majorMinor == QLatin1String("5.1")) return QStringLiteral("Windows XP");
  }
  return QStringLiteral("Unbekanntes Betriebssystem");
}

QString GetOS() { return osNameFor(QSysInfo::kernelType(), QSysInfo::kernelVersion()); }

QString UserName() {
  QString name;
  // Uses the passwd entry of the effective user first, then USER. The name is cut to 254
  // characters before trimming.
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) name = QString::fromLocal8Bit(pw->pw_name);
  if (name.isEmpty()) name = qEnvironmentVariable("USER");
  return name.left(254).trimmed();
}
