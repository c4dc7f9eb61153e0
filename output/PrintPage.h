#pragma once
// Printing the plan: the laid part of the plan drawn at standard size into a picture of its own
// (never the plan window's picture, zoom or display flags), cut out with a margin and an optional
// header band, and fitted onto the printable area of a page, portrait or landscape by its shape.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

#include "render/DisplaySettings.h"

class Plan;
class QPagedPaintDevice;
class QPainter;
class UserDialogs;
struct PlanToolContext;
struct PlanToolSettings;

namespace print_texts {
inline const QString kNoTracks = QStringLiteral("Es sind noch keine Gleise verlegt!");
inline const QString kLowMemory = QStringLiteral(
    "Es ist bedenklich wenig Speicher verfügbar. Bitte schließen Sie andere Programme. Der Druckvorgang wird "
    "nicht fortgesetzt.");
inline const QString kPdfTitle = QStringLiteral("PDF-Datei speichern ...");
inline const QString kPdfFilter = QStringLiteral("PDF Dateien (*.pdf)");
inline const QString kPdfFailed = QStringLiteral("Die PDF-Datei konnte nicht gespeichert werden.");
// kPdfFailed with the reason after it.
inline QString pdfFailed(const QString& reason) { return reason.isEmpty() ? kPdfFailed : kPdfFailed + ' ' + reason; }
inline const QString kPdfNotMade = QStringLiteral("Das Dokument konnte nicht erzeugt werden.");
inline const QString kUnnamed = QStringLiteral("Unbenannt");
inline QString replaceQuestion(const QString& path) {
  return QStringLiteral("Die Datei '%1' ist bereits vorhanden. Möchten Sie sie ersetzen?").arg(path);
}
}  // namespace print_texts

// The page of a print run before it is fitted onto paper.
struct PrintPage {
  bool empty = true;    // the plan has no track: nothing to print
  QImage picture;       // the page picture: margin, header band, the tracks' box
  int orientation = 1;  // 1 portrait, 2 landscape
  QString header;       // the header line as printed; empty when it is not printed
  QRect trackBox;       // the tracks' extent plus 10 plan units on every side
};

// The drawing flags of a print run: the colours of `display`, the print settings' details.
DisplaySettings printDisplaySettings(const DisplaySettings& display, const PlanToolSettings& settings);

// Draws `plan` at standard size into a picture of its own and composes the page. A page picture
// larger than a sheet shows (A4 at 600 dpi) is made smaller to that, so tracks far apart never ask
// for more; a picture that cannot be made even so leaves `lowMemory` set and the page empty.
PrintPage composePrintPage(Plan& plan, const DisplaySettings& display, const PlanToolSettings& settings,
                           bool* lowMemory = nullptr);

// The header line for the plan and its track box.
QString printHeaderText(const Plan& plan, const QRect& trackBox);

// Paints the page fitted into `area` (device pixels, top-left at the painter's origin) with the
// header at its place; `dpi` converts the header's position and font.
void paintPage(QPainter& painter, const PrintPage& page, QSizeF area, double dpi);

// Prints `copies` pages of `page` onto `device`, orientation set first. False when the device
// would not open.
bool printPages(QPagedPaintDevice& device, const PrintPage& page, int copies);

// A PDF in memory (A4, 10 mm margins) of what `paint` puts on it; empty when `paint` fails.
QByteArray pdfDocument(const std::function<bool(QPagedPaintDevice&)>& paint);

// Makes the PDF and writes it whole (base/AtomicWrite); the reason when it failed, else empty.
QString writePdfFile(const QString& path, const std::function<bool(QPagedPaintDevice&)>& paint);

// The preview: the page fitted onto an image of the current printer's printable area; a plan
// without tracks gives a blank page.
QImage previewPicture(const PrintPage& page, const QString& printer);

// `name` with ".pdf" appended unless its last four characters are exactly ".pdf".
QString withPdfExtension(const QString& name);

// Asks for a PDF file name (from and to `LastPath`), then writes the document made by `paint`
// through an atomic write. False when cancelled or failed (the failure shown).
bool savePdfFile(PlanToolContext& context, const std::function<bool(QPagedPaintDevice&)>& paint);

// Prints on `printer` through the provider, or into a PDF file for "PDF-Datei". False when
// cancelled or failed (the failure shown).
bool printOn(PlanToolContext& context, const QString& printer, const std::function<bool(QPagedPaintDevice&)>& paint);

// Lists printed without a dialog: the printer check, then the default printer (the system's
// default, else the PDF file).
void printOnDefaultPrinter(PlanToolContext& context, const std::function<bool(QPagedPaintDevice&)>& paint);

// The print run: with `onlyMem` the page goes into `preview`, otherwise to the current printer
// with `PrintCopies` copies. `orientation` receives the page's orientation. Progress goes through
// the plan hooks; an unexpected failure is reported as "PrintFull".
void PrintFull(PlanToolContext& context, bool onlyMem, int& orientation, QImage* preview = nullptr);
