#pragma once
// Looks at written PDF files the way a reader would: pages as pictures (pdftoppm), text per page
// (pdftotext), from poppler-utils.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

namespace pdfcheck {

inline QByteArray run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput();
}

// The text of every page, in order (pdftotext separates pages by form feeds).
inline QStringList pageTexts(const QString& pdf) {
  QStringList pages = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                          .split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// Page `page` (from 1) as a grey picture at `dpi`.
inline QImage pagePicture(const QString& pdf, int page, int dpi = 72) {
  const QString prefix = pdf + QStringLiteral(".page");
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
  // A page at printer resolution is larger than Qt reads by default.
  QImageReader::setAllocationLimit(1024);
  QImage image(prefix + QStringLiteral(".pgm"));
  QFile::remove(prefix + QStringLiteral(".pgm"));
  return image;
}

// The box of the pixels darker than `threshold`; empty for a blank page.
inline QRect inkBox(const QImage& image, int threshold = 200) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < threshold) box = box.united(QRect(x, y, 1, 1));
  return box;
}

}  // namespace pdfcheck
