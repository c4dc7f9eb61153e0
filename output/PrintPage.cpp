/*
 * Draws the plan at one pixel per plan unit into its own PlanPicture, finds the box around its
 * tracks, and copies that box with margins and a header band into a page image, shrunk when it
 * would exceed one A4 sheet at 600 dpi. paintPage then fits the image into a given area by its
 * aspect ratio and writes the header over the band; printPages, previewPicture and the PDF writer
 * all paint through it. PrintFull runs the whole job: it composes the page, reports progress
 * through the plan hooks, and then builds the preview image or hands a painting callback to
 * printOn. printOn either saves a PDF file or opens a device through the printer provider.
 */
#include "output/PrintPage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <exception>

#include "base/AtomicWrite.h"
#include "base/ErrorSink.h"
#include "base/UserDialogs.h"
#include "output/Printers.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"
#include "render/PlanToolContext.h"
#include "render/PlanTrackStore.h"
#include "render/DrawTarget.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
// Where the header line stands on the page (twips from the printable area's corner).
constexpr double kHeaderX = 480;
constexpr double kHeaderY = 370;
// The margin on every side of the PDF page, which is also the preview's layout when no real
// printer is chosen.
constexpr double kPdfMarginMm = 10;

// Rounds by the current floating-point mode; with the default mode, halves go to the even
// neighbour, so 2.5 gives 2.
int nearest(double v) { return int(std::nearbyint(v)); }

// Typ values 2 to 5 count as a baseboard, which widens the page picture's margin to 30 plan units.
bool hasBaseboard(const Grundplatte& board) { return board.Typ >= 2 && board.Typ <= 5; }

QPageLayout pdfLayout(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation,
                     QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
}

// Copies `source` of `from` onto `to` at `at`, all of it shrunk by `scale`; what lies outside
// `from` stays as `to` holds it.
void copyClipped(QImage& to, const QImage& from, const QRect& source, QPoint at, double scale = 1) {
  // Only pixels that exist in `from` are read. A source reaching past its edges leaves those parts
  // of `to` untouched, which here means white.
  const QRect inside = source.intersected(from.rect());
  if (inside.isEmpty()) return;
  QPainter p(&to);
  if (scale != 1) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
  }
  // The painter is scaled, so `at` and the offset are given in unscaled units. For example, a
  // source starting at (-30,-30) whose inside starts at (0,0) is drawn at at+(30,30).
  p.drawImage(at + (inside.topLeft() - source.topLeft()), from, inside);
}

// The page picture is fitted onto one sheet, so it never needs more pixels than a sheet shows:
// A4 at 600 dots per inch. Every plan up to about 15 m square stays at one pixel a plan unit; a
// plan whose tracks lie far apart gets a smaller picture instead of one the memory cannot hold.
constexpr double kPagePixels = (210.0 / 25.4 * 600) * (297.0 / 25.4 * 600);

// The factor (at most 1) that brings a page picture of w × h pixels within kPagePixels.
double pagePictureScale(int w, int h) {
  // Multiplying as doubles keeps huge pictures from overflowing int. The square root shrinks both
  // sides by the same factor. kPagePixels is about 34.8 million, so 10000×10000 pixels gives about
  // 0.59.
  const double pixels = double(w) * double(h);
  return pixels <= kPagePixels ? 1.0 : std::sqrt(kPagePixels / pixels);
}

}  // namespace

// Keeps the display's other fields and takes raster, detail level and labels from the print
// settings. Detail is 0 without sleepers whatever the bed flag says, 2 with sleepers and bed, and
// 1 with sleepers alone. The background is always white.
DisplaySettings printDisplaySettings(const DisplaySettings& display, const PlanToolSettings& settings) {
  DisplaySettings s = display;
  s.Raster = settings.DrawRasterP;
  s.GraphicDetails = !settings.DrawSchwellenP ? 0 : settings.DrawBettP ? 2 : 1;
  s.DrawText = settings.DrawBestP;
  s.BackColor = kWhite;
  return s;
}

// The name drops its last four characters; the min keeps names shorter than four characters from
// going negative. Sizes are the box divided by 4 and rounded, so a box 1000 units wide prints as
// 250.
QString printHeaderText(const Plan& plan, const QRect& box) {
  const QString name =
      plan.SavePath ? QFileInfo(plan.SavingPath).fileName().chopped(std::min<qsizetype>(4, QFileInfo(plan.SavingPath).fileName().size()))
                    : print_texts::kUnnamed;
  return name + QStringLiteral(" Autor: ") + plan.Autor.trimmed() + QStringLiteral(" Abmessungen Breite: ") +
         QString::number(nearest(box.width() / 4.0)) + QStringLiteral(" cm Höhe: ") +
         QString::number(nearest(box.height() / 4.0)) + QStringLiteral(" cm");
}

PrintPage composePrintPage(Plan& plan, const DisplaySettings& display, const PlanToolSettings& settings,
                           bool* lowMemory) {
  // Cleared first, so every return that does not report low memory leaves it false.
  if (lowMemory) *lowMemory = false;
  PrintPage page;
  SilentDialogs quiet;
  PlanTrackStore store(plan);
  PlanPicture picture(quiet);
  picture.setSettings(printDisplaySettings(display, settings));
  picture.setTracks(&store);
  picture.setBaseboard(&plan.Platte);
  // Standard size: one plan unit is one pixel; creating the picture draws raster, board and tracks.
  if (!picture.createPlan(plan.ScaleWidth, plan.ScaleHeight)) {
    // A plan picture that could not be created is reported as low memory, with the page left
    // empty.
    if (lowMemory) *lowMemory = true;
    return page;
  }
  // Only Gleisplan is read from here on, so this picture's hold on mem is dropped before the page
  // image is allocated.
  picture.mem = QImage();

  // L and T start at the picture's size and R and B at 0, so the first track sets all four. Each
  // track rect is padded by 10; x=100, width 50 gives L=90 and R=160.
  int L = picture.OldWidth, T = picture.OldHeight, R = 0, B = 0;
  const int last = plan.CountTracks();
  for (int i = 0; i <= last && i < int(picture.trk.size()); ++i) {
    const QRect& r = picture.trk[size_t(i)].rect;
    R = std::max(R, r.x() + r.width() + 10);
    L = std::min(L, r.x() - 10);
    B = std::max(B, r.y() + r.height() + 10);
    T = std::min(T, r.y() - 10);
  }
  // With no track, the loop ran zero times and the page stays empty; lowMemory stays false.
  if (last < 0) return page;
  page.trackBox = QRect(L, T, R - L, B - T);
  if (settings.Header) page.header = printHeaderText(plan, page.trackBox);

  QFont big(kTextFontFamily);
  big.setPointSizeF(22);
  // The header band is two lines of 22-point text, measured against Gleisplan as the paint device;
  // it is 0 without a header.
  const int hdr = settings.Header ? 2 * nearest(QFontMetricsF(big, &picture.Gleisplan).height()) : 0;
  // The margin is 30 with a baseboard, 20 when labels are drawn, and otherwise 0.
  const int m = hasBaseboard(plan.Platte) ? 30 : settings.DrawBestP ? 20 : 0;
  // The track box plus m on each side is placed 40 units right and 40 units below the header band.
  // The width and height count that offset.
  const int w = (R - L) + 40 + 2 * m;
  const int h = hdr + (B - T) + 40 + 2 * m;
  const double scale = pagePictureScale(w, h);
  // Truncation could give 0 when the scale is small; max(1) keeps the size valid.
  QImage meme(std::max(1, int(w * scale)), std::max(1, int(h * scale)), QImage::Format_RGB32);
  // A null image means the allocation failed, which is reported as low memory.
  if (meme.isNull()) {
    if (lowMemory) *lowMemory = true;
    return page;
  }
  meme.fill(Qt::white);
  copyClipped(meme, picture.Gleisplan, QRect(L - m, T - m, w, (B - T) + 40 + 2 * m), QPoint(40, hdr + 40), scale);
  page.picture = meme;
  // Portrait when taller or square. For example, w=1200 and h=800 gives 2, landscape.
  page.orientation = h >= w ? 1 : 2;
  page.empty = false;
  return page;
}

// Fits the picture at the area's top-left: full width when the picture is relatively wider,
// otherwise full height. A 2000×1000 picture in a 4800×6800 area becomes 4800×2400. The header is
// then drawn at a fixed spot over the band.
void paintPage(QPainter& painter, const PrintPage& page, QSizeF area, double dpi) {
  // Nothing is painted for an empty page, so the preview stays a blank white sheet.
  if (page.empty || page.picture.isNull() || area.isEmpty()) return;
  const double a = double(page.picture.width()) / page.picture.height();
  QSizeF fitted = a >= area.width() / area.height() ? QSizeF(area.width(), area.width() / a)
                                                   : QSizeF(area.height() * a, area.height());
  painter.drawImage(QRectF(QPointF(0, 0), fitted), page.picture);
  if (!page.header.isEmpty()) {
    QFont font(kTextFontFamily);
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Converts the twip position into device pixels with the device's dpi.
    const QPointF at(kHeaderX / kTwipsPerInch * dpi, kHeaderY / kTwipsPerInch * dpi);
    painter.drawText(QRectF(at, QSizeF(area.width(), area.height())), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     page.header);
  }
}

bool printPages(QPagedPaintDevice& device, const PrintPage& page, int copies) {
  // The orientation is set before painter.begin, so the first page already has it.
  device.setPageOrientation(page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Each copy is a separate page, with newPage between them. If copies is 0 or less, no page is
  // painted, but begin and end still run.
  for (int copy = 1; copy <= copies; ++copy) {
    if (copy > 1) device.newPage();
    paintPage(painter, page, QSizeF(device.width(), device.height()), device.logicalDpiY());
  }
  return painter.end();
}

// The writer lives in an inner scope, so it is gone before the buffer is closed and the bytes are
// returned.
QByteArray pdfDocument(const std::function<bool(QPagedPaintDevice&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Ferolin"));
    writer.setPageLayout(pdfLayout(QPageLayout::Portrait));
    // printPages sets the orientation itself, overriding this portrait layout.
    if (!paint(writer)) return {};
  }
  buffer.close();
  return bytes;
}

QString writePdfFile(const QString& path, const std::function<bool(QPagedPaintDevice&)>& paint) {
  const QByteArray bytes = pdfDocument(paint);
  // An empty document carries no reason of its own, so a fixed message stands in for it.
  if (bytes.isEmpty()) return print_texts::kPdfNotMade;
  const AtomicWriteResult written = writeFileAtomically(path, bytes);
  // An empty string means success; otherwise the atomic write's reason is returned.
  return written ? QString() : written.reason;
}

// Renders at 96 dpi onto the printable rect (paintRect) of the page. With the A4 default that is
// 190×277 mm, giving 718×1047 pixels.
QImage previewPicture(const PrintPage& page, const QString& printer) {
  const QPageLayout::Orientation orientation = page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
  QPageLayout layout = pdfLayout(orientation);
  // The PDF entry, an empty name and a printer that fails to open all keep the A4 layout; only the
  // page's orientation is applied.
  if (printer != printer_texts::kPdfPrinter && !printer.isEmpty()) {
    if (auto device = printerProvider().open(printer)) {
      layout = device->pageLayout();
      layout.setOrientation(orientation);
    }
  }
  constexpr double dpi = 96;
  const QSizeF mm = layout.paintRect(QPageLayout::Millimeter).size();
  QImage image(std::max(1, nearest(mm.width() / 25.4 * dpi)), std::max(1, nearest(mm.height() / 25.4 * dpi)),
               QImage::Format_RGB32);
  if (image.isNull()) return image;
  // 96/0.0254 is about 3779.5, stored as 3780.
  image.setDotsPerMeterX(nearest(dpi / 0.0254));
  image.setDotsPerMeterY(nearest(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  paintPage(painter, page, image.size(), dpi);
  return image;
}

QString withPdfExtension(const QString& name) {
  // The comparison is case-sensitive, so "plan.PDF" becomes "plan.PDF.pdf".
  return name.right(4) == QLatin1String(".pdf") ? name : name + QStringLiteral(".pdf");
}

bool savePdfFile(PlanToolContext& context, const std::function<bool(QPagedPaintDevice&)>& paint) {
  UserDialogs& dialogs = *context.dialogs;
  const QString start = context.settings ? context.settings->LastPath : QString();
  const QString chosen = dialogs.chooseSaveFile(print_texts::kPdfTitle, start, print_texts::kPdfFilter);
  // An empty name means the dialog was cancelled.
  if (chosen.isEmpty()) return false;
  const QString name = withPdfExtension(chosen);
  // The file dialog asked about the name as chosen; a name that got its ".pdf" here may meet a file
  // the user was never asked about.
  if (name != chosen && QFileInfo::exists(name) &&
      !dialogs.askYesNo(MessageIcon::Question, print_texts::kPdfTitle, print_texts::replaceQuestion(name)))
    return false;
  // LastPath is stored, with a trailing slash, before the write, so it is kept even when writing
  // fails.
  if (context.settings) context.settings->LastPath = QFileInfo(name).absolutePath() + QLatin1Char('/');
  // The failure is shown here, so callers only learn false.
  if (const QString reason = writePdfFile(name, paint); !reason.isEmpty()) {
    dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(), print_texts::pdfFailed(reason));
    return false;
  }
  return true;
}

bool printOn(PlanToolContext& context, const QString& printer, const std::function<bool(QPagedPaintDevice&)>& paint) {
  if (printer == printer_texts::kPdfPrinter) return savePdfFile(context, paint);
  std::unique_ptr<QPagedPaintDevice> device = printerProvider().open(printer);
  // A device that does not open and a paint that fails both show the same message.
  if (!device || !paint(*device)) {
    context.dialogs->showMessage(MessageIcon::Error, context.dialogs->programTitle(), printer_texts::kPrinterInfoFailed);
    return false;
  }
  return true;
}

void printOnDefaultPrinter(PlanToolContext& context, const std::function<bool(QPagedPaintDevice&)>& paint) {
  // checkPrinter has already shown its message when nothing can print.
  if (!checkPrinter(*context.printing, *context.dialogs)) return;
  printOn(context, defaultPrinter(*context.printing), paint);
}

// Progress runs 1, 3, 4, 5 out of 5. Both early returns close the progress and busy state
// themselves. The exception path falls through to the common close at the end. A preview of a page
// without tracks still goes on and yields a blank sheet.
void PrintFull(PlanToolContext& context, bool onlyMem, int& orientation, QImage* preview) {
  PlanHooks fallback;
  // A local PlanHooks takes over when the context has none.
  PlanHooks& hooks = context.hooks ? *context.hooks : fallback;
  UserDialogs& dialogs = *context.dialogs;
  const QString printer = currentPrinter(*context.printing);
  hooks.setBusy(true);
  if (onlyMem)
    hooks.showProgress(QStringLiteral("Gleisplan zeichnen..."),
                       QStringLiteral("Gleisplan wird an die Druckvorschau gesendet..."), 5);
  else
    hooks.showProgress(QStringLiteral("Gleisplan drucken..."),
                       QStringLiteral("Gleisplan wird an ") + printer.trimmed() + QStringLiteral(" gesendet..."), 5);
  hooks.setProgressValue(1);
  hooks.processEvents();
  try {
    bool lowMemory = false;
    const PrintPage page =
        composePrintPage(*context.plan, context.picture ? context.picture->settings() : DisplaySettings{},
                         *context.settings, &lowMemory);
    hooks.setProgressValue(3);
    // Set before the low-memory check, so a failed run hands back the page's default of 1.
    orientation = page.orientation;
    if (lowMemory) {
      hooks.hideProgress();
      hooks.setBusy(false);
      dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(), print_texts::kLowMemory);
      return;
    }
    if (onlyMem) {
      if (preview) *preview = previewPicture(page, printer);
    } else if (page.empty) {
      hooks.hideProgress();
      hooks.setBusy(false);
      dialogs.showMessage(MessageIcon::Information, dialogs.programTitle(), print_texts::kNoTracks);
      return;
    } else {
      const int copies = context.printing->PrintCopies;
      // `page` and `copies` are captured by reference; printOn calls the callback before
      // returning. Its result is ignored because printOn shows failures itself.
      printOn(context, printer, [&](QPagedPaintDevice& device) { return printPages(device, page, copies); });
      hooks.setProgressValue(4);
    }
  } catch (const std::exception& e) {
    // Only std::exception is caught; the run then finishes its progress normally.
    ReportError(QStringLiteral("PrintFull"), QString::fromLocal8Bit(e.what()));
  }
  hooks.processEvents();
  hooks.setProgressValue(5);
  hooks.hideProgress();
  hooks.setBusy(false);
}
