#pragma once
// Export of the plan picture as a BMP, JPEG or PNG file: encoded in memory by Qt's image writers,
// then written whole (base/AtomicWrite), so a failed export leaves the previous picture as it was.

#include <QImage>
#include <QString>

class UserDialogs;

namespace export_texts {
inline const QString kDialogTitle = QStringLiteral("Gleisplan exportieren ...");
inline const QString kBitmapFilter = QStringLiteral("Bitmap Dateien (*.bmp)");
inline const QString kJpegFilter = QStringLiteral("JPG Dateien (*.jpg)");
inline const QString kJpegFailed = QStringLiteral("Die JPG-Datei konnte nicht gespeichert werden.");
inline const QString kBitmapFailed = QStringLiteral("Die Bitmap-Datei konnte nicht gespeichert werden.");
// A failure text with the reason after it.
inline QString failedWith(const QString& failed, const QString& reason) {
  return reason.isEmpty() ? failed : failed + ' ' + reason;
}
}  // namespace export_texts

// `name` with `extension` (".bmp", ".jpg") appended unless its last four characters are exactly it.
QString withExportExtension(const QString& name, const QString& extension);

// Writers that tell the user when the file could not be written, and why; true on success.
bool writeBitmapFile(const QImage& image, const QString& path, UserDialogs& dialogs);
bool writeJpegFile(const QImage& image, const QString& path, int quality, UserDialogs& dialogs);

// The menu commands: ask for a name (starting in `lastPath`), then write the plan picture.
// Return the written file name, empty when cancelled or failed.
QString exportPlanAsBitmap(const QImage& planPicture, const QString& lastPath, UserDialogs& dialogs);
QString exportPlanAsJpeg(const QImage& planPicture, const QString& lastPath, int quality, UserDialogs& dialogs);

// Writes `image` in the format its extension names; false with `error` set on failure.
bool writeImageByExtension(const QImage& image, const QString& path, int jpegQuality, QString& error);
