/*
 * Starts the first system information program found on PATH for the about box, or shows a message
 * when none is found or none starts.
 */
#include "creator/KestrinAbout.h"

#include <QProcess>
#include <QStandardPaths>

#include "base/UserDialogs.h"

const QStringList& KestrinAboutModel::systemInfoPrograms() {
  static const QStringList list{QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                QStringLiteral("kinfocenter"), QStringLiteral("lshw-gtk")};
  return list;
}

QString KestrinAboutModel::systemInfo() {
  // With searchPath false nothing is looked for and the message is always shown; a program that
  // fails to start passes on to the next name.
  if (searchPath_) {
    for (const QString& name : systemInfoPrograms()) {
      const QString path = QStandardPaths::findExecutable(name);
      if (!path.isEmpty() && QProcess::startDetached(path, {})) return path;
    }
  }
  dialogs_.showMessage(MessageIcon::Information, dialogs_.programTitle(), kNoSystemInfo);
  return {};
}
