#include "app/ui/DesktopDocuments.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace {

// Whether the desktop has a program for `mime`; nothing when it cannot be asked.
std::optional<bool> hasDefaultProgram(const QString& mime) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return std::nullopt;
  QProcess query;
  query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), mime});
  if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit) {
    query.kill();
    return std::nullopt;
  }
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool openWithDefaultProgram(const QString& path) {
  // The opener starts even where no program is set up for the type and then shows nothing:
  // ask first.
  const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
  if (hasDefaultProgram(mime) == false) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool openWithChosenProgram(const QString& path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
  // "ask": the chooser, even where the portal remembers an earlier choice.
  call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(file.handle()))
       << QVariantMap{{QStringLiteral("ask"), true}};
  // The portal answers at once with its request; the chooser then runs on its own.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}
