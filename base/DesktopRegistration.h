#pragma once
// Tells the desktop (freedesktop.org: shared MIME info, icon theme, desktop entries) about one file
// type and the program that opens it. Everything goes below the user's data folder, never into the
// system, so registering needs no rights and unregistering removes exactly what we wrote.
//
// Files, in the order they are written (the first failure stops the rest):
//   mime/packages/<package>.xml                          type, comment, glob, magic at offset 0
//   icons/hicolor/48x48/mimetypes/<type with '-'>.png    the file icon
//   icons/hicolor/48x48/apps/<program>.png               the program icon (the same picture)
//   applications/<program>.desktop                       opens such files with this program
// A file whose content is already what we would write is left alone, so a start-up that registers
// every time touches nothing once things are in place. After a change the desktop's caches are
// refreshed by their tools, started without waiting for them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/BatchResult.h"

struct FileTypeRegistration {
  QString packageName;   // "lumvard-gleisplan": name of the MIME package file
  QString mimeType;      // "application/x-lumvard-gleisplan"
  QString comment;       // "Lumvex Gleisplan": what file managers call the type
  QString glob;          // "*.glp"
  QByteArray magic;      // the bytes every such file starts with
  QString programName;   // "lumvard-ferolin": desktop entry and program icon
  QString programTitle;  // "Ferolin": the entry's Name
  QString programComment;  // the entry's Comment (may be empty)
  QString executable;    // absolute path of the program
  QString iconFile;      // an .ico (or any picture Qt reads) drawn into both icons

  // "application-x-lumvard-gleisplan": the icon name the desktop derives from the type.
  QString mimeIconName() const;
};

// Starts a program without waiting for it; true when it started.
using DetachedStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

struct DesktopRegistrationOptions {
  QString dataHome;           // empty: $XDG_DATA_HOME, else ~/.local/share
  bool rewriteAll = false;    // write every file even when its content is unchanged
  DetachedStarter starter;    // empty: QProcess::startDetached for tools found on PATH
  QStringList systemDataDirs; // empty: $XDG_DATA_DIRS, else /usr/local/share and /usr/share
};

struct DesktopRegistrationResult {
  bool ok = true;
  QStringList written;   // files written (or, for unregistering, removed), in order
  QString failedPath;    // the file that could not be written
  QString reason;        // why, in German words
  QStringList refreshed; // the cache tools started
};

// The data folder the options name: dataHome, $XDG_DATA_HOME, or ~/.local/share (without "/").
QString desktopDataHome(const DesktopRegistrationOptions& options = {});

// The four files of the registration below `dataHome`, in writing order.
QStringList registrationPaths(const FileTypeRegistration& type, const QString& dataHome);

// What the files hold; exposed so tests can read them against the rules.
QByteArray mimePackageXml(const FileTypeRegistration& type);
QByteArray desktopEntry(const FileTypeRegistration& type);
// One Exec argument quoted as desktop entries require: reserved characters inside double quotes,
// then the escaping of the key file's string values ("\\" for a backslash) and "%%" for a per
// cent sign.
QString desktopExecArgument(const QString& argument);

// Writes what differs (or everything with rewriteAll); stops at the first file that fails.
DesktopRegistrationResult registerFileType(const FileTypeRegistration& type, const DesktopRegistrationOptions& options = {});

// Removes the four files. ok only when both the MIME package and the desktop entry were there;
// `written` lists what was removed.
DesktopRegistrationResult unregisterFileType(const FileTypeRegistration& type, const DesktopRegistrationOptions& options = {});

// Whether one of the system's data folders already holds the type's MIME package and the program's
// desktop entry, as an installed package puts them there: then the per-user registration at start
// is not needed (and would only shadow the system's).
bool systemHasFileType(const FileTypeRegistration& type, const DesktopRegistrationOptions& options = {});

// What a batch command prints for a result: each path on a line of its own; on failure the reason
// on stderr and `failureExitCode`.
BatchResult registrationBatchResult(const DesktopRegistrationResult& result, int failureExitCode);
