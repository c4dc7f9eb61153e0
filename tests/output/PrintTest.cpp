// The print run: the page composed from a picture of its own, its header and margins, the
// fitting onto paper, the PDF file and the printers, the messages of every way out.

#include <gtest/gtest.h>

#include <cerrno>

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <stdexcept>

#include "base/AtomicWrite.h"
#include "base/ErrorSink.h"

#include "output/PrintCommands.h"
#include "output/PrintDialogs.h"
#include "output/PrintPage.h"
#include "support/PdfCheck.h"
#include "support/TempDir.h"
#include "tests/output/PrintFixture.h"

using namespace printfixtures;

namespace {

// Hashes the raw pixel bytes, so two images match only when their buffers are byte-for-byte equal;
// used to show that the window's picture is left untouched.
QByteArray digest(const QImage& image) {
  return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
                                  QCryptographicHash::Sha1);
}

// Only the window picture's settings are passed, not the picture itself.
PrintPage compose(PrintPlan& p) { return composePrintPage(p.plan, p.picture.settings(), p.settings); }

// The author is trimmed, an unsaved plan is named Unbenannt, and a saved plan takes the base name
// of its file.
TEST(PrintPageTest, HeaderNamesThePlanItsAuthorAndTheSizeWithItsMargins) {
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.plan.Autor = QStringLiteral("  Erna  ");
  PrintPage page = compose(p);
  // 20 cm of track plus 2.5 cm of margin on either side.
  EXPECT_TRUE(page.header.startsWith(QStringLiteral("Unbenannt Autor: Erna Abmessungen Breite: 25 cm Höhe: ")))
      << page.header.toStdString();
  // With SavePath set, the name comes from SavingPath without folder or extension:
  // "/home/erna/Mein Plan.glp" gives "Mein Plan".
  p.plan.SavePath = true;
  p.plan.SavingPath = QStringLiteral("/home/erna/Mein Plan.glp");
  EXPECT_TRUE(compose(p).header.startsWith(QStringLiteral("Mein Plan Autor: Erna"))) << compose(p).header.toStdString();
  p.settings.Header = false;
  page = compose(p);
  EXPECT_TRUE(page.header.isEmpty());
  // Without the header band the picture is the box plus the 40-pixel margin.
  EXPECT_EQ(page.picture.size(), QSize(page.trackBox.width() + 40, page.trackBox.height() + 40));
}

// Order numbers add 20 per side, 40 in each dimension; a type 2 baseboard with a and b set raises
// this to 30 per side, 60 in all.
TEST(PrintPageTest, OrderNumbersWidenTheCopiedAreaBy20AndABaseboardBy30) {
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.settings.Header = false;
  const QSize plain = compose(p).picture.size();
  p.settings.DrawBestP = true;
  EXPECT_EQ(compose(p).picture.size(), plain + QSize(40, 40));
  p.plan.Platte.Typ = 2;
  p.plan.Platte.a = 100;
  p.plan.Platte.b = 100;
  EXPECT_EQ(compose(p).picture.size(), plain + QSize(60, 60));
}

// A straight turned by 90 degrees is taller than wide and gives orientation 1; unturned it is
// wider and gives 2; a plan without tracks is marked empty.
TEST(PrintPageTest, ShapeChoosesTheOrientation) {
  PrintPlan tall;
  tall.place(Straight20, 400, 400, 90);
  EXPECT_EQ(compose(tall).orientation, 1);
  PrintPlan wide;
  wide.place(Straight20, 400, 400, 0);
  EXPECT_EQ(compose(wide).orientation, 2);
  PrintPlan none;
  EXPECT_TRUE(compose(none).empty);
}

// The page is drawn with raster and bed on, so the window picture's bitmap, zoom and settings must
// still match their earlier values afterwards.
TEST(PrintPageTest, DrawsItsOwnPictureAndLeavesThePlanWindowsAlone) {
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.picture.settings().Raster = false;
  p.picture.settings().GraphicDetails = 0;
  // The window zoom is changed to show that the print size does not follow it.
  p.picture.Zoom(200);
  const double zoom = p.picture.ZoomX;
  const QByteArray before = digest(p.picture.Gleisplan);
  p.settings.DrawRasterP = true;
  p.settings.DrawBettP = true;
  const PrintPage page = compose(p);
  EXPECT_EQ(digest(p.picture.Gleisplan), before);
  EXPECT_EQ(p.picture.ZoomX, zoom);
  EXPECT_FALSE(p.picture.settings().Raster);
  EXPECT_EQ(p.picture.settings().GraphicDetails, 0);
  // At standard size: the box holds the 80-unit straight whatever the window's zoom.
  EXPECT_EQ(page.trackBox.width() / 4, 25);
  // The raster is printed: grey raster pixels lie in the page picture.
  bool grey = false;
  // Stops at the first pixel exactly in the raster colour.
  for (int x = 0; x < page.picture.width() && !grey; ++x)
    for (int y = 0; y < page.picture.height() && !grey; ++y)
      grey = page.picture.pixel(x, y) == toQColor(kRasterColor).rgb();
  EXPECT_TRUE(grey);
}

// Two straights in a row make the page long in one direction; for each orientation three copies
// are written, and page 2 is rendered to check where the picture lands.
TEST(PrintPageTest, PdfPagesCarryThePictureAtThePrintableCornerAndTheHeader) {
  TempDir dir;
  for (const bool tall : {false, true}) {
    PrintPlan p;
    p.place(Straight20, 400, 400, tall ? 90 : 0);
    p.place(Straight20, 400 + (tall ? 0 : 80), 400 + (tall ? 80 : 0), tall ? 90 : 0);
    p.settings.Header = false;
    const PrintPage page = compose(p);
    const QString file = dir.file(tall ? "tall.pdf" : "wide.pdf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // printPages draws the composed page three times onto the writer pdfDocument provides, and the
    // returned bytes are written to the file.
    out.write(pdfDocument([&](QPagedPaintDevice& d) { return printPages(d, page, 3); }));
    out.close();
    EXPECT_EQ(pdfcheck::pageTexts(file).size(), 3);
    const QImage picture = pdfcheck::pagePicture(file, 2);
    // A4 at 72 dpi: 595 x 842 points, turned for a wide page.
    EXPECT_EQ(picture.width() > picture.height(), !tall);
    // The picture fills the printable width (wide) or height (tall) from the corner at 10 mm:
    // the track begins 40 + 10 picture pixels in.
    const double printable = tall ? (297 - 20) : (297 - 20);
    // Millimetres per picture pixel along the fitted side; e.g. 277 mm over a 554-pixel picture
    // gives 0.5.
    const double mmPerPixel = printable / (tall ? page.picture.height() : page.picture.width());
    const QRect ink = pdfcheck::inkBox(picture);
    const QRect drawn = pdfcheck::inkBox(page.picture);
    // 72 points per inch divided by 25.4 mm per inch.
    const double pointsPerMm = 72 / 25.4;
    // The reader smooths the scaled picture: one picture pixel of tolerance.
    const double tolerance = mmPerPixel * pointsPerMm + 1;
    // Expected edge: the 10 mm margin plus the picture's own inked offset converted to
    // millimetres, all in points.
    EXPECT_NEAR(ink.left(), (10 + drawn.left() * mmPerPixel) * pointsPerMm, tolerance);
    EXPECT_NEAR(ink.top(), (10 + drawn.top() * mmPerPixel) * pointsPerMm, tolerance);
    // The fitted side spans the printable area.
    if (tall)
      EXPECT_NEAR(ink.bottom(), (10 + drawn.bottom() * mmPerPixel) * pointsPerMm, tolerance);
    else
      EXPECT_NEAR(ink.right(), (10 + drawn.right() * mmPerPixel) * pointsPerMm, tolerance);
  }
}

// Three copies to the PDF printer: one save dialog that starts at LastPath, then LastPath set to
// the chosen folder, three pages each carrying the header, and the progress run wrapped in busy
// and idle.
TEST(PrintRunTest, ThreeCopiesIntoTheChosenPdfFileEachWithPictureAndHeader) {
  TempDir dir;
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.state.PrintCopies = 3;
  p.state.currentPrinter = printer_texts::kPdfPrinter;
  p.settings.LastPath = QStringLiteral("/start/");
  p.dialogs.fileAnswers = {dir.file("plan")};
  PlanToolContext c = p.context();
  printAtOnceCommand(c);
  ASSERT_EQ(p.dialogs.entries.size(), 1u);
  EXPECT_EQ(p.dialogs.entries[0].kind, QStringLiteral("save"));
  EXPECT_EQ(p.dialogs.entries[0].title, QStringLiteral("PDF-Datei speichern ..."));
  EXPECT_EQ(p.dialogs.entries[0].text, QStringLiteral("/start/"));
  EXPECT_EQ(p.settings.LastPath, dir.folder());
  const QStringList pages = pdfcheck::pageTexts(dir.file("plan.pdf"));
  ASSERT_EQ(pages.size(), 3);
  for (const QString& text : pages) EXPECT_TRUE(text.contains(QStringLiteral("Abmessungen Breite: 25 cm"))) << text.toStdString();
  EXPECT_FALSE(pdfcheck::inkBox(pdfcheck::pagePicture(dir.file("plan.pdf"), 3)).isEmpty());
  // The progress has maximum 5 and reports 1, 3, 4 and 5, then hides before idle.
  EXPECT_EQ(p.hooks.log, (QStringList{"busy", "show Gleisplan drucken...|Gleisplan wird an PDF-Datei gesendet...|5",
                                      "value 1", "value 3", "value 4", "value 5", "hide", "idle"}));
}

// One file answer, the file name expected afterwards, and the expected messages, in which %R is
// replaced by writeErrorText(ENOENT).
struct PdfNameCase {
  const char* answer;
  const char* written;  // empty: nothing written
  const char* message;  // empty: no message
};

class PdfNames : public ::testing::TestWithParam<PdfNameCase> {};

TEST_P(PdfNames, NameRuleCancelAndUnwritableFolder) {
  const PdfNameCase& k = GetParam();
  TempDir dir;
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.state.currentPrinter = printer_texts::kPdfPrinter;
  const QString answer = QString::fromUtf8(k.answer);
  // An empty answer is passed as a null string: the cancel case.
  p.dialogs.fileAnswers = {answer.isEmpty() ? QString() : dir.file(answer)};
  PlanToolContext c = p.context();
  printAtOnceCommand(c);
  const QStringList messages = p.dialogs.messages();
  // Messages are joined with '|', so the whole list is checked in one comparison.
  EXPECT_EQ(messages.join('|'), QString::fromUtf8(k.message).replace("%R", writeErrorText(ENOENT)));
  if (*k.written) {
    EXPECT_TRUE(QFile::exists(dir.file(k.written)));
  }
  // The temporary folder holds the expected file or no file at all.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), *k.written ? 1 : 0);
}

// A .pdf name is kept; "a.PDF" becomes a.PDF.pdf, so the extension match is case-sensitive; a bare
// name gains .pdf; an empty answer writes nothing and says nothing; a missing subfolder gives the
// save error.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfNames,
    ::testing::Values(PdfNameCase{"a.pdf", "a.pdf", ""}, PdfNameCase{"a.PDF", "a.PDF.pdf", ""},
                      PdfNameCase{"a", "a.pdf", ""}, PdfNameCase{"", "", ""},
                      PdfNameCase{"kein/ordner/a.pdf", "", "Die PDF-Datei konnte nicht gespeichert werden. %R"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// An empty plan is refused with an information message, and the file dialog never opens.
TEST(PrintRunTest, PlanWithoutTracksSaysSoBeforeAnyFileIsAsked) {
  PrintPlan p;
  p.state.currentPrinter = printer_texts::kPdfPrinter;
  p.dialogs.fileAnswers = {QStringLiteral("/tmp/never.pdf")};
  PlanToolContext c = p.context();
  printAtOnceCommand(c);
  ASSERT_EQ(p.dialogs.entries.size(), 1u);
  EXPECT_EQ(p.dialogs.entries[0].kind, QStringLiteral("message"));
  EXPECT_EQ(p.dialogs.entries[0].icon, MessageIcon::Information);
  EXPECT_EQ(p.dialogs.entries[0].text, QStringLiteral("Es sind noch keine Gleise verlegt!"));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/never.pdf")));
}

// TestPrinters makes "Tinte" the default, which opens no device, so the first run reports
// kPrinterInfoFailed as an error; with Laser Büro chosen, two pages go into laser.pdf.
TEST(PrintRunTest, InstalledPrinterPrintsAndOneThatCannotOpenSaysSo) {
  TempDir dir;
  TestPrinters printers(dir.file("laser.pdf"));
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.state.PrintCopies = 2;
  PlanToolContext c = p.context();
  // The system default "Tinte" is current at first; it cannot be opened.
  printAtOnceCommand(c);
  EXPECT_EQ(p.dialogs.messages(), QStringList{printer_texts::kPrinterInfoFailed});
  EXPECT_EQ(p.dialogs.entries[0].icon, MessageIcon::Error);
  p.dialogs.clear();
  p.state.currentPrinter = QStringLiteral("Laser Büro");
  printAtOnceCommand(c);
  EXPECT_EQ(p.dialogs.messages(), QStringList());
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("laser.pdf")).size(), 2);
}

// With noPrinters set, each of the three commands shows a single error titled Ferolin and goes no
// further.
TEST(PrintRunTest, NothingThatPrintsShowsThePrinterMessageForEveryCommand) {
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.state.noPrinters = true;
  PlanToolContext c = p.context();
  for (auto command : {printAtOnceCommand, printWithDialogCommand, printPreviewCommand}) {
    p.dialogs.clear();
    command(c);
    ASSERT_EQ(p.dialogs.entries.size(), 1u);
    EXPECT_EQ(p.dialogs.entries[0].icon, MessageIcon::Error);
    EXPECT_EQ(p.dialogs.entries[0].title, QStringLiteral("Ferolin"));
    EXPECT_EQ(p.dialogs.entries[0].text,
              QStringLiteral("Keine Druckerinformationen verfügbar.\nStellen Sie sicher, daß der Drucker richtigt "
                             "installiert ist.\n\nEvtl. wurde noch gar kein Drucker installiert."));
  }
  EXPECT_FALSE(PrinterAvailable(p.state));
}

// The PDF entry comes after the installed printers; the system default is current at first, and an
// empty default makes the PDF entry both current and default.
TEST(PrintersTest, ListEndsWithThePdfFileAndTheDefaultIsCurrentAtFirst) {
  TempDir dir;
  PrintRunState state;
  // A fresh state starts at one copy.
  EXPECT_EQ(state.PrintCopies, 1);
  {
    TestPrinters printers(dir.file("x.pdf"));
    EXPECT_EQ(printerList(state), (QStringList{"Laser Büro", "Tinte", "PDF-Datei"}));
    EXPECT_EQ(currentPrinter(state), QStringLiteral("Tinte"));
    EXPECT_EQ(defaultPrinter(state), QStringLiteral("Tinte"));
  }
  {
    TestPrinters printers(dir.file("x.pdf"), QString());
    EXPECT_EQ(currentPrinter(state), QStringLiteral("PDF-Datei"));
    EXPECT_EQ(defaultPrinter(state), QStringLiteral("PDF-Datei"));
  }
}

// The status adds Standarddrucker only for the default printer; cancel sets the cancelled flag,
// yet the chosen printer stays current.
TEST(PrintDialogTest, ChoosingAPrinterKeepsItEvenWhenCancelledAndShowsItsLabels) {
  TempDir dir;
  TestPrinters printers(dir.file("x.pdf"));
  PrintPlan p;
  PrintDialogModel model(p.settings, p.state, p.dialogs);
  EXPECT_EQ(model.typeText(), QStringLiteral("Tinte"));
  EXPECT_EQ(model.statusText(), QStringLiteral("Standarddrucker; Bereit"));
  EXPECT_EQ(model.copies, QStringLiteral("1"));
  ASSERT_TRUE(model.selectNamed(QStringLiteral("Laser Büro")));
  EXPECT_EQ(model.statusText(), QStringLiteral("Bereit"));
  EXPECT_EQ(model.placeText(), QStringLiteral("Flur Laser Büro"));
  model.cancel();
  EXPECT_TRUE(p.state.cancelled);
  EXPECT_EQ(currentPrinter(p.state), QStringLiteral("Laser Büro"));
}

// The Bed check is enabled only while sleepers are on: switching Schwellen off disables it, and a
// line for it is then refused; OK stores sleepers, order numbers, raster, header and copies.
TEST(PrintDialogTest, BedFollowsSleepersAndOkStoresTheFiveSettings) {
  PrintPlan p;
  PrintDialogModel model(p.settings, p.state, p.dialogs);
  EXPECT_TRUE(model.checks.enabled(PrintChecks::Bed));
  EXPECT_EQ(model.runScriptLine("print", {"check", "Schwellen", "drucken", "off"}), QString());
  EXPECT_FALSE(model.checks.enabled(PrintChecks::Bed));
  // A disabled check answers with a non-empty error text.
  EXPECT_FALSE(model.runScriptLine("print", {"check", "Gleisbett", "drucken", "on"}).isEmpty());
  // The label Artikelnr. sets DrawBestP, as checked below.
  EXPECT_EQ(model.runScriptLine("print", {"check", "Artikelnr.", "drucken", "on"}), QString());
  EXPECT_EQ(model.runScriptLine("print", {"check", "Raster", "drucken", "on"}), QString());
  EXPECT_EQ(model.runScriptLine("print", {"check", "Kopfzeile", "drucken", "off"}), QString());
  EXPECT_EQ(model.runScriptLine("print", {"copies", "4"}), QString());
  EXPECT_EQ(model.runScriptLine("print", {"ok"}), QString());
  EXPECT_TRUE(model.closed());
  EXPECT_FALSE(model.cancelled());
  EXPECT_FALSE(p.settings.DrawSchwellenP);
  EXPECT_TRUE(p.settings.DrawBestP);
  EXPECT_TRUE(p.settings.DrawRasterP);
  EXPECT_FALSE(p.settings.Header);
  EXPECT_EQ(p.state.PrintCopies, 4);
}

class CopiesText : public ::testing::TestWithParam<std::pair<const char*, int>> {};

// Surrounding spaces are trimmed and whole numbers from 1 to 32767 are taken; anything else keeps
// the dialog open with an information message and leaves PrintCopies at 7.
TEST_P(CopiesText, WholeNumbersFrom1To32767AreTakenTheRestRefusedWithTheDialogOpen) {
  PrintPlan p;
  p.state.PrintCopies = 7;
  PrintDialogModel model(p.settings, p.state, p.dialogs);
  model.copies = QString::fromUtf8(GetParam().first);
  const int expected = GetParam().second;
  EXPECT_EQ(model.accept(), expected > 0);
  EXPECT_EQ(model.closed(), expected > 0);
  if (expected > 0) {
    EXPECT_TRUE(p.dialogs.entries.empty());
    EXPECT_EQ(p.state.PrintCopies, expected);
  } else {
    EXPECT_EQ(p.dialogs.messages(),
              QStringList{QStringLiteral("Die Anzahl der Exemplare muss eine ganze Zahl von 1 bis 32767 sein.")});
    EXPECT_EQ(p.dialogs.entries[0].icon, MessageIcon::Information);
    EXPECT_EQ(p.state.PrintCopies, 7);
  }
}

// An expected value of 0 marks a refused text: zero, 32768 just past the range, empty, a decimal
// with a comma, a negative number, and 99999.
INSTANTIATE_TEST_SUITE_P(Cases, CopiesText,
                         ::testing::Values(std::pair{"1", 1}, std::pair{"32767", 32767}, std::pair{" 3 ", 3},
                                           std::pair{"0", 0}, std::pair{"32768", 0}, std::pair{"", 0},
                                           std::pair{"2,5", 0}, std::pair{"-1", 0}, std::pair{"99999", 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Work-area size, orientation (1 tall, 2 wide), page height divided by width, and the expected
// page rectangle.
struct AreaCase {
  QSize work;
  int orientation;
  double proportion;
  QRect expected;
};

class PreviewLayout : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PreviewLayout, PageAreaKeepsThePageProportionInsideTheWorkArea) {
  const AreaCase& k = GetParam();
  EXPECT_EQ(PreviewModel::pageArea(k.work, k.orientation, k.proportion), k.expected);
}

// For a {400, 900} area in landscape: width 400 - 20 = 380, height 380 * 0.5 = 190, top (900 -
// 190) / 2 = 355. For portrait in {1000, 300}: height 280, width 280 / 1.5 = 186.7 gives 187, and
// (1000 - 187) / 2 = 406.5 gives 406.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewLayout,
    ::testing::Values(
        // A landscape page in a tall window: as wide as the window less 20, centred vertically.
        AreaCase{{400, 900}, 2, 0.5, {10, 355, 380, 190}},
        // Landscape in a wide window: as high as the window less 20, centred horizontally.
        AreaCase{{1000, 300}, 2, 0.5, {220, 10, 560, 280}},
        // Portrait in a tall window: by the width.
        AreaCase{{400, 900}, 1, 1.5, {10, 165, 380, 570}},
        // Portrait in a wide window: by the height.
        AreaCase{{1000, 300}, 1, 1.5, {406, 10, 187, 280}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// An empty plan previews as a blank but non-null page with no message; one straight gives a wide
// page with a proportion below 1 and ink near the header corner.
TEST(PreviewTest, ShowsTheFittedPageAndABlankPageForAPlanWithoutTracks) {
  PrintPlan p;
  p.state.currentPrinter = printer_texts::kPdfPrinter;
  PlanToolContext c = p.context();
  PreviewModel empty(c);
  empty.rebuild();
  ASSERT_FALSE(empty.page().isNull());
  EXPECT_TRUE(pdfcheck::inkBox(empty.page()).isEmpty());
  EXPECT_TRUE(p.dialogs.entries.empty());
  p.place(Straight20, 400, 400);
  PreviewModel wide(c);
  wide.rebuild();
  EXPECT_EQ(wide.orientation(), 2);
  EXPECT_LT(wide.proportion(), 1.0);
  const QRect ink = pdfcheck::inkBox(wide.page());
  ASSERT_FALSE(ink.isEmpty());
  // The header at (480, 370) twips: a third of an inch from the corner at 96 dpi.
  EXPECT_NEAR(ink.left(), 32, 3);
  EXPECT_NEAR(ink.top(), 25, 4);
}

}  // namespace

namespace {

// The answer "a" gains .pdf and meets the existing a.pdf, so a yes/no question follows the file
// dialog; No keeps the old content, Yes replaces it.
TEST(PrintRunTest, AppendedExtensionMeetingAFileAsksBeforeReplacingIt) {
  TempDir dir;
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.state.currentPrinter = printer_texts::kPdfPrinter;
  dir.write("a.pdf", "alt");
  PlanToolContext c = p.context();
  for (const bool replace : {false, true}) {
    p.dialogs.clear();
    p.dialogs.fileAnswers = {dir.file("a")};
    p.dialogs.yesNoAnswers = {replace};
    printAtOnceCommand(c);
    ASSERT_EQ(p.dialogs.entries.size(), 2u);
    EXPECT_EQ(p.dialogs.entries[1].kind, QStringLiteral("question"));
    EXPECT_EQ(p.dialogs.entries[1].title, QStringLiteral("PDF-Datei speichern ..."));
    EXPECT_EQ(p.dialogs.entries[1].text,
              QStringLiteral("Die Datei '%1' ist bereits vorhanden. Möchten Sie sie ersetzen?").arg(dir.file("a.pdf")));
    EXPECT_EQ(dir.read("a.pdf") == "alt", !replace);
  }
}

// No dialog has run, so PrintCopies keeps its default of 1 and one page goes to the default
// printer, Laser Büro.
TEST(PrintRunTest, TheToolbarBeforeAnyDialogPrintsOneCopy) {
  TempDir dir;
  TestPrinters printers(dir.file("laser.pdf"), QStringLiteral("Laser Büro"));
  PrintPlan p;
  p.place(Straight20, 400, 400);
  PlanToolContext c = p.context();
  printAtOnceCommand(c);
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("laser.pdf")).size(), 1);
}

// A printer whose driver fails in an unexpected way.
class ThrowingPrinters : public printfixtures::TestPrinters {
 public:
  ThrowingPrinters() : TestPrinters(QString()) {}
  // Throws instead of returning null as the base does.
  std::unique_ptr<QPagedPaintDevice> open(const QString&) const override { throw std::runtime_error("Treiber weg"); }
};

// The exception thrown by open reaches the error sink under the name PrintFull, and the progress
// window is still hidden and busy ended.
TEST(PrintRunTest, AnUnexpectedFailureIsReportedAsPrintFullAndTheProgressCloses) {
  ThrowingPrinters printers;
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.state.currentPrinter = QStringLiteral("Laser Büro");
  QStringList reports;
  // The sink is swapped to capture reports, and the previous one is restored after the command.
  const ErrorSinkFunction previous =
      setErrorSink([&](const QString& proc, const QString& text, int) { reports << proc + ": " + text; });
  PlanToolContext c = p.context();
  printAtOnceCommand(c);
  setErrorSink(previous);
  EXPECT_EQ(reports, QStringList{QStringLiteral("PrintFull: Treiber weg")});
  // The last two hook calls must be hide and then idle, even after the throw.
  EXPECT_EQ(p.hooks.log.mid(p.hooks.log.size() - 2), (QStringList{"hide", "idle"}));
}

// printOnDefaultPrinter uses the system default rather than currentPrinter; with no default it
// asks for a PDF file; with noPrinters set it shows kNoPrinter.
TEST(PrintRunTest, ListsGoToTheDefaultPrinterElseIntoAPdfFile) {
  TempDir dir;
  PrintPlan p;
  PlanToolContext c = p.context();
  auto onePage = [](QPagedPaintDevice& d) {
    QPainter painter(&d);
    painter.drawText(QPointF(100, 100), QStringLiteral("Liste"));
    return true;
  };
  {
    TestPrinters printers(dir.file("laser.pdf"), QStringLiteral("Laser Büro"));
    p.state.currentPrinter = QStringLiteral("Tinte");  // the print dialog's choice does not count
    printOnDefaultPrinter(c, onePage);
    EXPECT_TRUE(pdfcheck::pageTexts(dir.file("laser.pdf")).value(0).contains(QStringLiteral("Liste")));
  }
  {
    TestPrinters printers(dir.file("laser2.pdf"), QString());
    // The answer "liste" becomes liste.pdf.
    p.dialogs.fileAnswers = {dir.file("liste")};
    printOnDefaultPrinter(c, onePage);
    EXPECT_TRUE(pdfcheck::pageTexts(dir.file("liste.pdf")).value(0).contains(QStringLiteral("Liste")));
  }
  p.dialogs.clear();
  p.state.noPrinters = true;
  printOnDefaultPrinter(c, onePage);
  EXPECT_EQ(p.dialogs.messages(), QStringList{printer_texts::kNoPrinter});
}

}  // namespace
