/*
 * Derives where the program's files lie from the executable's location. around first tries the
 * share folder that an installation places relative to bin, and uses it only when ofProgramFolder
 * recognises it as installed. Otherwise the program folder is the executable's own folder, or its
 * parent for Kestrin. ofProgramFolder then derives every path from that one folder, and only an
 * installed layout sends the user's libraries and reports to XDG folders.
 */
#include "base/ProgramLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The installation's folders relative to each other, as the build's install rules lay them out.
#ifndef FEROLIN_DATA_FROM_BIN
#define FEROLIN_DATA_FROM_BIN "../share/lumvard"
#endif
#ifndef FEROLIN_BIN_FROM_DATA
#define FEROLIN_BIN_FROM_DATA "../../bin"
#endif

namespace {

QString withSlash(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An XDG base folder: the variable when it holds an absolute path (a relative one counts as
// unset), else its default below the home folder.
QString xdgFolder(const char* variable, const QString& fallbackBelowHome) {
  QString folder = qEnvironmentVariable(variable);
  // An empty or relative value falls back to the default. With XDG_DATA_HOME unset and home
  // /home/u, the result is "/home/u/.local/share/".
  if (folder.isEmpty() || QDir::isRelativePath(folder)) folder = QDir::homePath() + QLatin1Char('/') + fallbackBelowHome;
  return withSlash(QDir::cleanPath(folder));
}

}  // namespace

QString userLibraryFolder() {
  return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("lumvard/Bibliotheken/");
}

QString userStateFolder() { return xdgFolder("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("lumvard/"); }

bool sameFolder(const QString& a, const QString& b) {
  // Empty paths never match, not even each other, so an unknown folder is never taken for the
  // user's library folder.
  return !a.isEmpty() && !b.isEmpty() && QDir::cleanPath(a) == QDir::cleanPath(b);
}

ProgramLayout ProgramLayout::ofProgramFolder(const QString& programFolder) {
  ProgramLayout layout;
  layout.programFolder = withSlash(programFolder);
  const QString bin = QDir::cleanPath(layout.programFolder + QStringLiteral(FEROLIN_BIN_FROM_DATA));
  // Installed needs all three tests to pass: a non-empty folder, a last component named "lumvard",
  // and a ferolin file in the bin folder reached by the relative step. "/usr/share/lumvard/"
  // passes, with bin "/usr/bin".
  layout.installed = !programFolder.isEmpty() &&
                     QFileInfo(QDir::cleanPath(programFolder)).fileName() == QLatin1String("lumvard") &&
                     QFileInfo(bin + QStringLiteral("/ferolin")).isFile();
  if (layout.installed) {
    layout.kestrinProgram = bin + QStringLiteral("/kestrin");
    layout.libraryFolder = userLibraryFolder();
    layout.systemLibraryFolder = layout.programFolder + QStringLiteral("Bibliotheken/");
    layout.reportFolder = userStateFolder();
  } else {
    layout.kestrinProgram = layout.programFolder + QStringLiteral("Data/kestrin");
    layout.libraryFolder = layout.programFolder + QStringLiteral("Bibliotheken/");
    layout.reportFolder = layout.programFolder;
  }
  return layout;
}

ProgramLayout ProgramLayout::around(const QString& executableFolder, Program program) {
  const QString exe = QDir::cleanPath(executableFolder);
  const QString shared = QDir::cleanPath(exe + QLatin1Char('/') + QStringLiteral(FEROLIN_DATA_FROM_BIN));
  if (QFileInfo(shared + QStringLiteral("/Data")).isDir()) {
    const ProgramLayout installed = ofProgramFolder(shared);
    if (installed.installed) return installed;
  }
  // Kestrin lies in the program folder's Data/, so its parent is the program folder.
  return ofProgramFolder(program == Program::Kestrin ? QDir::cleanPath(exe + QStringLiteral("/..")) : exe);
}

ProgramLayout ProgramLayout::current(Program program) {
  // Without an application object there is no executable path. An empty program folder is used
  // instead, which gives the not-installed layout with relative paths such as "Data/kestrin".
  if (!QCoreApplication::instance()) return ofProgramFolder(QString());
  return around(QCoreApplication::applicationDirPath(), program);
}

QString ProgramLayout::systemLibrariesBeside(const QString& folder) const {
  // Only an installed layout has starter libraries, and only when `folder` is the user's library
  // folder.
  return installed && sameFolder(folder, libraryFolder) ? systemLibraryFolder : QString();
}
