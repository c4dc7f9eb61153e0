/*
 * Writes a plan picture as BMP, JPEG or PNG. Every write goes through writeWith, which encodes in
 * memory and then replaces the file through writeFileAtomically. The export commands ask for a
 * file name, add the extension when it is missing, and show any failure in a message.
 * writeImageByExtension chooses the format from the suffix and returns the failure text to its
 * caller instead.
 */
#include "render/ImageExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "base/AtomicWrite.h"
#include "base/UserDialogs.h"

QString withExportExtension(const QString& name, const QString& extension) {
  // The last four characters are compared exactly: "plan.jpeg" becomes "plan.jpeg.jpg", and
  // "plan.BMP" becomes "plan.BMP.bmp".
  return name.right(4) == extension ? name : name + extension;
}

namespace {

// Encodes into memory first, so the file is replaced as a whole or not at all (a full disk must
// not leave the old picture truncated).
bool writeWith(const QImage& image, const QString& path, const QByteArray& format, int quality, QString* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // A quality of -1 leaves the writer's default; only the JPEG paths pass one.
  if (quality >= 0) writer.setQuality(quality);
  // The plan picture has no alpha; BMP and JPEG writers want plain RGB.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
    if (error) *error = writer.errorString();
    return false;
  }
  // The buffer is closed before its bytes go to the file.
  buffer.close();
  return writeFileAtomically(path, bytes, error);
}

}  // namespace

bool writeBitmapFile(const QImage& image, const QString& path, UserDialogs& dialogs) {
  QString reason;
  if (writeWith(image, path, "bmp", -1, &reason)) return true;
  // The writer's or file's reason is joined to the fixed BMP text for the message.
  dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(), export_texts::failedWith(export_texts::kBitmapFailed, reason));
  return false;
}

bool writeJpegFile(const QImage& image, const QString& path, int quality, UserDialogs& dialogs) {
  QString reason;
  if (writeWith(image, path, "jpeg", quality, &reason)) return true;
  dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(), export_texts::failedWith(export_texts::kJpegFailed, reason));
  return false;
}

QString exportPlanAsBitmap(const QImage& planPicture, const QString& lastPath, UserDialogs& dialogs) {
  const QString chosen = dialogs.chooseSaveFile(export_texts::kDialogTitle, lastPath, export_texts::kBitmapFilter);
  // An empty choice returns an empty name and writes nothing.
  if (chosen.isEmpty()) return {};
  const QString name = withExportExtension(chosen, QStringLiteral(".bmp"));
  // The result is the name written, extension included, or empty after the error message.
  return writeBitmapFile(planPicture, name, dialogs) ? name : QString();
}

QString exportPlanAsJpeg(const QImage& planPicture, const QString& lastPath, int quality, UserDialogs& dialogs) {
  const QString chosen = dialogs.chooseSaveFile(export_texts::kDialogTitle, lastPath, export_texts::kJpegFilter);
  if (chosen.isEmpty()) return {};
  const QString name = withExportExtension(chosen, QStringLiteral(".jpg"));
  return writeJpegFile(planPicture, name, quality, dialogs) ? name : QString();
}

bool writeImageByExtension(const QImage& image, const QString& path, int jpegQuality, QString& error) {
  // The suffix is taken after the last dot and lowercased, so "PLAN.JPG" is written as JPEG at
  // jpegQuality.
  const QString suffix = QFileInfo(path).suffix().toLower();
  QByteArray format;
  int quality = -1;
  if (suffix == QLatin1String("png")) {
    format = "png";
  } else if (suffix == QLatin1String("bmp")) {
    format = "bmp";
  } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    format = "jpeg";
    quality = jpegQuality;
  } else {
    // An unknown suffix touches no file; only the error text is set.
    error = QStringLiteral("Unbekanntes Bildformat: %1 (erwartet .png, .bmp oder .jpg)").arg(path);
    return false;
  }
  QString why;
  if (writeWith(image, path, format, quality, &why)) return true;
  // The path and the writer's or file's reason together make the returned error.
  error = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(path, why);
  return false;
}
