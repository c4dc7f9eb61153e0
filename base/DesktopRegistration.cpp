#include "base/DesktopRegistration.h"

#include <QBuffer>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

#include "base/AtomicWrite.h"
#include "base/SystemErrorText.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr int kIconSize = 48;

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// A string match value of shared-mime-info: printable ASCII as it stands, everything else (and the
// backslash) as an escape, so any signature survives the XML and the parser.
QString magicValue(const QByteArray& bytes) {
  QString out;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u == '\\')
      out += QStringLiteral("\\\\");
    else if (u >= 0x20 && u < 0x7f)
      out += QLatin1Char(c);
    else
      out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
  }
  return xmlEscaped(out);
}

// A value of type string in a desktop entry: line breaks and backslashes escaped.
QString keyFileString(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == QLatin1Char('\\'))
      out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n'))
      out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r'))
      out += QStringLiteral("\\r");
    else if (c == QLatin1Char('\t'))
      out += QStringLiteral("\\t");
    else
      out += c;
  }
  return out;
}

QByteArray currentContent(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Which of the three areas (MIME package, icons, desktop entry) a file of registrationPaths is in.
int areaOf(int pathIndex) { return pathIndex == 0 ? 0 : pathIndex <= 2 ? 1 : 2; }

// Starts the cache tool of each changed area that is installed; returns those started.
QStringList refreshCaches(const DetachedStarter& starter, const QString& home, const bool changed[3]) {
  const struct {
    QString tool;
    QStringList arguments;
  } tools[3] = {
      {QStringLiteral("update-mime-database"), {home + QStringLiteral("/mime")}},
      {QStringLiteral("gtk-update-icon-cache"),
       {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("-f"), home + QStringLiteral("/icons/hicolor")}},
      {QStringLiteral("update-desktop-database"), {home + QStringLiteral("/applications")}},
  };
  QStringList started;
  for (int area = 0; area < 3; ++area) {
    if (!changed[area]) continue;
    const auto& t = tools[area];
    bool ok;
    if (starter) {
      ok = starter(t.tool, t.arguments);
    } else {
      const QString found = QStandardPaths::findExecutable(t.tool);
      ok = !found.isEmpty() && QProcess::startDetached(found, t.arguments);
    }
    if (ok) started << t.tool;
  }
  return started;
}

// A file of ours is a plain file: a link in its place (another user may have planted one, or left
// it dangling) counts as absent and is replaced, never followed.
bool isPlainFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && !info.isSymLink();
}

// The folders between `home` and the file `path` below it, outermost first.
QStringList foldersBelow(const QString& home, const QString& path) {
  QStringList parts = path.mid(home.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (!parts.isEmpty()) parts.removeLast();
  QStringList folders;
  QString folder = home;
  for (const QString& part : parts) folders << (folder += QLatin1Char('/') + part);
  return folders;
}

// Makes the folders between `home` and the file `path` one by one. mkdir never follows a link in
// its last part, and a folder that is a link is refused: writing through it would put our files
// somewhere outside the data folder. False with the reason, which names the folder.
bool makeFoldersFor(const QString& home, const QString& path, QString* reason) {
  // The data folder itself is the user's choice, wherever it leads.
  if (!QDir().mkpath(home)) {
    *reason = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(home);
    return false;
  }
  for (const QString& folder : foldersBelow(home, path)) {
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat st {};
    if (::lstat(encoded.constData(), &st) != 0 &&
        ((::mkdir(encoded.constData(), 0777) != 0 && errno != EEXIST) || ::lstat(encoded.constData(), &st) != 0)) {
      *reason = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden: %2").arg(folder, writeErrorText(errno));
      return false;
    }
    if (S_ISLNK(st.st_mode)) {
      *reason = QStringLiteral("Der Ordner %1 ist eine Verknüpfung; durch sie wird nicht geschrieben.").arg(folder);
      return false;
    }
    if (!S_ISDIR(st.st_mode)) {
      *reason = QStringLiteral("%1 ist kein Ordner.").arg(folder);
      return false;
    }
  }
  return true;
}

// The first folder between `home` and the file `path` that is a link, or empty.
QString linkedFolderFor(const QString& home, const QString& path) {
  for (const QString& folder : foldersBelow(home, path))
    if (QFileInfo(folder).isSymLink()) return folder;
  return {};
}

// Whether the PNG file at `path` shows `icon`. Read as PNG without asking every image plugin
// whether it reads PNG better: that question loads them all, and writing a PNG asks it too.
// Start-up compares at every run and writes only when the picture changed.
bool showsPicture(const QString& path, const QImage& icon) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  const QImage installed = reader.read();
  return !installed.isNull() && installed.convertToFormat(QImage::Format_ARGB32) == icon;
}

QByteArray pngOf(const QImage& icon, const QString& iconFile, QString* reason) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (icon.save(&buffer, "PNG")) return png;
  if (reason) *reason = QStringLiteral("Das Symbol %1 konnte nicht umgewandelt werden.").arg(iconFile);
  return {};
}

// The icon at 48 x 48 pixels (ARGB32); null with *reason when the picture cannot be read.
QImage iconPicture(const QString& iconFile, QString* reason) {
  QImageReader reader(iconFile);
  // An icon file holds several sizes: take the one closest to ours, preferring larger ones.
  QImage best;
  for (int i = 0; i < qMax(1, reader.imageCount()); ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    const QImage image = reader.read();
    if (image.isNull()) continue;
    const auto score = [](const QImage& img) {
      const int side = qMin(img.width(), img.height());
      return side >= kIconSize ? side - kIconSize : (kIconSize - side) * 1000;
    };
    if (best.isNull() || score(image) < score(best)) best = image;
  }
  if (best.isNull()) {
    if (reason) *reason = QStringLiteral("Das Symbol %1 konnte nicht gelesen werden.").arg(iconFile);
    return {};
  }
  QImage icon = best.convertToFormat(QImage::Format_ARGB32);
  if (icon.size() != QSize(kIconSize, kIconSize))
    icon = icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  if (icon.size() != QSize(kIconSize, kIconSize)) {
    // Not square: centred on a transparent square, as icon themes want.
    QImage square(kIconSize, kIconSize, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    const int x = (kIconSize - icon.width()) / 2;
    const int y = (kIconSize - icon.height()) / 2;
    for (int row = 0; row < icon.height(); ++row)
      std::copy_n(reinterpret_cast<const QRgb*>(icon.constScanLine(row)), icon.width(),
                  reinterpret_cast<QRgb*>(square.scanLine(row + y)) + x);
    icon = square;
  }
  return icon;
}

}  // namespace

QString FileTypeRegistration::mimeIconName() const { return QString(mimeType).replace(QLatin1Char('/'), QLatin1Char('-')); }

QString desktopDataHome(const DesktopRegistrationOptions& options) {
  QString home = options.dataHome;
  if (home.isEmpty()) home = qEnvironmentVariable("XDG_DATA_HOME");
  // XDG base directories must be absolute: a relative XDG_DATA_HOME counts as unset.
  if (home.isEmpty() || QDir::isRelativePath(home)) home = QDir::homePath() + QStringLiteral("/.local/share");
  while (home.size() > 1 && home.endsWith(QLatin1Char('/'))) home.chop(1);
  return home;
}

QStringList registrationPaths(const FileTypeRegistration& type, const QString& dataHome) {
  const QString icons = dataHome + QStringLiteral("/icons/hicolor/%1x%1/").arg(kIconSize);
  return {dataHome + QStringLiteral("/mime/packages/") + type.packageName + QStringLiteral(".xml"),
          icons + QStringLiteral("mimetypes/") + type.mimeIconName() + QStringLiteral(".png"),
          icons + QStringLiteral("apps/") + type.programName + QStringLiteral(".png"),
          dataHome + QStringLiteral("/applications/") + type.programName + QStringLiteral(".desktop")};
}

QByteArray mimePackageXml(const FileTypeRegistration& type) {
  QString xml;
  xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  xml += QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
  xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(xmlEscaped(type.mimeType));
  xml += QStringLiteral("    <comment>%1</comment>\n").arg(xmlEscaped(type.comment));
  xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(xmlEscaped(type.mimeIconName()));
  xml += QStringLiteral("    <glob pattern=\"%1\"/>\n").arg(xmlEscaped(type.glob));
  if (!type.magic.isEmpty()) {
    xml += QStringLiteral("    <magic priority=\"50\">\n");
    xml += QStringLiteral("      <match type=\"string\" offset=\"0\" value=\"%1\"/>\n").arg(magicValue(type.magic));
    xml += QStringLiteral("    </magic>\n");
  }
  xml += QStringLiteral("  </mime-type>\n</mime-info>\n");
  return xml.toUtf8();
}

QString desktopExecArgument(const QString& argument) {
  // Quoting level: inside double quotes '"', '`', '$' and '\' take a backslash.
  QString quoted = QStringLiteral("\"");
  for (const QChar c : argument) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted += QLatin1Char('"');
  // A literal per cent sign would start a field code.
  quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
  // The key file's own escaping is undone first when the entry is read, so it is applied last.
  return keyFileString(quoted);
}

QByteArray desktopEntry(const FileTypeRegistration& type) {
  QString entry;
  entry += QStringLiteral("[Desktop Entry]\n");
  entry += QStringLiteral("Type=Application\n");
  entry += QStringLiteral("Name=%1\n").arg(keyFileString(type.programTitle));
  if (!type.programComment.isEmpty()) entry += QStringLiteral("Comment=%1\n").arg(keyFileString(type.programComment));
  entry += QStringLiteral("Exec=%1 %f\n").arg(desktopExecArgument(type.executable));
  entry += QStringLiteral("Icon=%1\n").arg(keyFileString(type.programName));
  entry += QStringLiteral("MimeType=%1;\n").arg(keyFileString(type.mimeType));
  entry += QStringLiteral("Terminal=false\n");
  entry += QStringLiteral("Categories=Graphics;\n");
  return entry.toUtf8();
}

DesktopRegistrationResult registerFileType(const FileTypeRegistration& type, const DesktopRegistrationOptions& options) {
  DesktopRegistrationResult result;
  const QString home = desktopDataHome(options);
  const QStringList paths = registrationPaths(type, home);

  bool changed[3] = {false, false, false};
  QImage icon;
  QByteArray png;
  for (int i = 0; i < paths.size(); ++i) {
    const QString& path = paths[i];
    QString folderProblem;
    if (!makeFoldersFor(home, path, &folderProblem)) {
      result.ok = false;
      result.failedPath = path;
      result.reason = folderProblem;
      break;
    }
    const bool present = !options.rewriteAll && isPlainFile(path);
    QByteArray content;
    QString reason;
    if (areaOf(i) == 0) {
      content = mimePackageXml(type);
    } else if (areaOf(i) == 1) {
      if (icon.isNull()) icon = iconPicture(type.iconFile, &reason);
      if (!icon.isNull() && present && showsPicture(path, icon)) continue;
      if (!icon.isNull() && png.isEmpty()) png = pngOf(icon, type.iconFile, &reason);
      content = png;
    } else {
      content = desktopEntry(type);
    }
    if (content.isEmpty()) {
      result.ok = false;
      result.failedPath = path;
      result.reason = reason;
      break;
    }
    if (present && currentContent(path) == content) continue;
    const AtomicWriteResult written = replaceFileAtomically(path, content);
    if (!written) {
      result.ok = false;
      result.failedPath = path;
      result.reason = written.reason;
      break;
    }
    result.written << path;
    changed[areaOf(i)] = true;
  }

  // The caches only learn of files written; failing tools change nothing of the result.
  result.refreshed = refreshCaches(options.starter, home, changed);
  return result;
}

DesktopRegistrationResult unregisterFileType(const FileTypeRegistration& type, const DesktopRegistrationOptions& options) {
  DesktopRegistrationResult result;
  const QString home = desktopDataHome(options);
  const QStringList paths = registrationPaths(type, home);
  const bool packageThere = QFileInfo::exists(paths.first());
  const bool entryThere = QFileInfo::exists(paths.last());

  bool changed[3] = {false, false, false};
  for (int i = 0; i < paths.size(); ++i) {
    const QString& path = paths[i];
    const QString linked = linkedFolderFor(home, path);
    if (!linked.isEmpty()) {
      // What lies behind a linked folder is not ours to remove.
      if (result.failedPath.isEmpty()) {
        result.failedPath = path;
        result.reason = QStringLiteral("Der Ordner %1 ist eine Verknüpfung; durch sie wird nichts gelöscht.").arg(linked);
      }
      continue;
    }
    // A link in a file's place is removed itself; unlinking never touches its target.
    if (!QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()) continue;
    QFile file(path);
    if (!file.remove()) {
      if (result.failedPath.isEmpty()) {
        result.failedPath = path;
        result.reason = QStringLiteral("Die Datei %1 konnte nicht gelöscht werden: %2").arg(path, fileErrorText(file));
      }
      continue;
    }
    result.written << path;
    changed[areaOf(i)] = true;
  }
  if (result.failedPath.isEmpty() && !(packageThere && entryThere)) {
    result.reason = packageThere || entryThere
                        ? QStringLiteral("Der Dateityp %1 war nur zum Teil eingetragen.").arg(type.mimeType)
                        : QStringLiteral("Der Dateityp %1 war nicht eingetragen.").arg(type.mimeType);
  }
  result.ok = result.failedPath.isEmpty() && packageThere && entryThere;

  result.refreshed = refreshCaches(options.starter, home, changed);
  return result;
}

bool systemHasFileType(const FileTypeRegistration& type, const DesktopRegistrationOptions& options) {
  QStringList dirs = options.systemDataDirs;
  if (dirs.isEmpty()) {
    // XDG_DATA_DIRS names absolute folders only; a relative entry is ignored.
    for (const QString& dir : qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
      if (!QDir::isRelativePath(dir)) dirs << dir;
  }
  if (dirs.isEmpty()) dirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
  const QStringList paths = registrationPaths(type, QString());
  for (const QString& dir : dirs) {
    const QString home = QDir::cleanPath(dir);
    if (QFileInfo(home + paths.first()).isFile() && QFileInfo(home + paths.last()).isFile()) return true;
  }
  return false;
}

BatchResult registrationBatchResult(const DesktopRegistrationResult& result, int failureExitCode) {
  BatchResult r;
  for (const QString& path : result.written) r.out += path.toUtf8() + '\n';
  if (!result.ok) {
    r.error = result.failedPath.isEmpty() ? result.reason : result.failedPath + QStringLiteral(": ") + result.reason;
    r.exitCode = failureExitCode;
  }
  return r;
}
