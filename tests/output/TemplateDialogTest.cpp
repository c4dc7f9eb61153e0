// The print dialog's frame "Maßstab" and the preview of a building template, as models, as
// windows and in scripts: what is enabled when, what wrong input says, the printer's correction
// kept by name, the test page, paging and taking pages out in the preview.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editor/ScriptRunner.h"
#include "output/PrintCommands.h"
#include "output/PrintDialogs.h"
#include "output/ui/PrintWindows.h"
#include "support/PdfCheck.h"
#include "support/TempDir.h"
#include "tests/output/PrintFixture.h"
#include "tests/render/TwoTrackPlan.h"

using namespace printfixtures;

namespace {

// The defaults hold comma decimals ("100,0"). With true as the last constructor argument,
// Markierung is enabled only at 1:1. With false, setMarked leaves selectionOnly false even at 1:1.
TEST(ScaleFrame, TemplateFieldsFollowTheScaleAndMarkierungNeedsASelection) {
  PrintPlan p;
  PrintDialogModel model(p.settings, p.state, p.dialogs, true);
  EXPECT_FALSE(model.choice.oneToOne);
  EXPECT_EQ(model.overlap, QStringLiteral("10"));
  EXPECT_EQ(model.calibrationX, QStringLiteral("100,0"));
  EXPECT_FALSE(model.templateFieldsEnabled());
  EXPECT_FALSE(model.markedEnabled());
  model.setOneToOne(true);
  EXPECT_TRUE(model.markedEnabled());
  model.setMarked(true);
  EXPECT_TRUE(model.choice.selectionOnly);
  // Back to one page: Markierung goes with it.
  model.setOneToOne(false);
  EXPECT_FALSE(model.choice.selectionOnly);
  PrintDialogModel none(p.settings, p.state, p.dialogs, false);
  none.setOneToOne(true);
  none.setMarked(true);
  EXPECT_FALSE(none.choice.selectionOnly);
}

// One row of the input table. message is what the recorded dialog messages give when joined with
// '|'.
struct RefusedCase {
  const char* overlap;
  const char* x;
  const char* y;
  const char* message;  // empty: accepted
};

class ScaleFrameInput : public ::testing::TestWithParam<RefusedCase> {};

// Each case sets the three fields at 1:1 and accepts once. A refusal must leave the dialog open
// and the state's oneToOne false, so no field of a refused dialog reaches the state.
TEST_P(ScaleFrameInput, OutOfRangeIsRefusedWithItsMessageAndTheDialogStaysOpen) {
  const RefusedCase& k = GetParam();
  PrintPlan p;
  PrintDialogModel model(p.settings, p.state, p.dialogs);
  model.setOneToOne(true);
  model.overlap = QString::fromUtf8(k.overlap);
  model.calibrationX = QString::fromUtf8(k.x);
  model.calibrationY = QString::fromUtf8(k.y);
  const bool accepted = model.accept();
  // !*k.message is true exactly when the expected text is empty, so an empty message means accept
  // must succeed.
  EXPECT_EQ(accepted, !*k.message);
  EXPECT_EQ(model.closed(), accepted);
  EXPECT_EQ(p.dialogs.messages().join('|'), QString::fromUtf8(k.message));
  // Nothing of a refused dialog takes effect.
  EXPECT_EQ(p.state.templateChoice.oneToOne, accepted);
}

// Accepted rows: the bounds 0 and 90 themselves, and both "12.5" and "99,5", so a point and a
// comma each serve as the decimal sign. Refused rows: 50,1 is above 50, an empty overlap fails,
// 89,9 is below 90, and "1,1,0" is not a number. The cases are named Case0 to Case6 by their
// index.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleFrameInput,
    ::testing::Values(RefusedCase{"10", "100,0", "100,0", ""}, RefusedCase{"0", "90", "110,0", ""},
                      RefusedCase{"12.5", "100.5", "99,5", ""},
                      RefusedCase{"50,1", "100", "100", "Die Überlappung muss zwischen 0 und 50 mm liegen."},
                      RefusedCase{"", "100", "100", "Die Überlappung muss zwischen 0 und 50 mm liegen."},
                      RefusedCase{"10", "89,9", "100", "Die Korrektur muss zwischen 90 und 110 % liegen."},
                      RefusedCase{"10", "100", "1,1,0", "Die Korrektur muss zwischen 90 und 110 % liegen."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// accept stores the correction under the printer's name, and "101,04" comes back as 101.0, shown
// as "101,0". A printer without an entry shows "100,0". Setting both values to 100 removes the
// entry, so only real corrections are kept.
TEST(ScaleFrame, CorrectionIsKeptByPrinterNameAndShownWhenItsPrinterIsChosen) {
  TempDir dir;
  TestPrinters printers(dir.file("laser.pdf"));
  PrintPlan p;
  {
    PrintDialogModel model(p.settings, p.state, p.dialogs);
    ASSERT_TRUE(model.selectNamed(QStringLiteral("Laser Büro")));
    model.calibrationX = QStringLiteral("101,04");
    model.calibrationY = QStringLiteral("99,5");
    ASSERT_TRUE(model.accept());
  }
  ASSERT_TRUE(p.settings.calibrations.contains(QStringLiteral("Laser Büro")));
  EXPECT_EQ(p.settings.calibrations.value(QStringLiteral("Laser Büro")), (PrinterCalibration{101.0, 99.5}));
  PrintDialogModel model(p.settings, p.state, p.dialogs);
  EXPECT_EQ(model.calibrationX, QStringLiteral("101,0"));
  model.selectNamed(QStringLiteral("Tinte"));
  EXPECT_EQ(model.calibrationX, QStringLiteral("100,0"));
  model.selectNamed(QStringLiteral("Laser Büro"));
  EXPECT_EQ(model.calibrationY, QStringLiteral("99,5"));
  // Back to 100 %: the printer has no correction any more.
  model.calibrationX = model.calibrationY = QStringLiteral("100");
  ASSERT_TRUE(model.accept());
  EXPECT_FALSE(p.settings.calibrations.contains(QStringLiteral("Laser Büro")));
}

TEST(ScaleFrame, TestPagePrintsWithTheTypedCorrectionOnTheChosenPrinter) {
  PrintPlan p;
  PrintDialogModel model(p.settings, p.state, p.dialogs);
  QStringList printed;
  // The test page callback is replaced so that the test records the printer and the correction
  // instead of printing.
  model.printTestPage = [&](const QString& printer, const PrinterCalibration& c) {
    printed << QStringLiteral("%1 %2 %3").arg(printer).arg(c.x).arg(c.y);
  };
  model.calibrationX = QStringLiteral("102,5");
  // "102,5" is in range, so the callback runs with Y still at its default of 100. "120" is refused
  // with the range message and the callback is not called.
  EXPECT_TRUE(model.testPage());
  model.calibrationY = QStringLiteral("120");
  EXPECT_FALSE(model.testPage());
  // No printers are installed here, so the chosen printer is "PDF-Datei". QString::arg(double)
  // writes 102.5 with a point and 100 with no decimals.
  EXPECT_EQ(printed, QStringList{QStringLiteral("PDF-Datei 102.5 100")});
  EXPECT_EQ(p.dialogs.messages(), QStringList{QStringLiteral("Die Korrektur muss zwischen 90 und 110 % liegen.")});
  // The test page does not close the dialog.
  EXPECT_FALSE(model.closed());
}

// A plan of two straights far apart at 1:1: the overview and a page for each, the pages between
// them empty.
struct TemplatePreview : PrintPlan {
  // Declared before model, so c is already constructed when model is initialised from it. It is
  // reassigned after the tracks are placed and before rebuild().
  PlanToolContext c;
  PreviewModel model{c};
  TemplatePreview() {
    // The two straights lie 1000 units apart in y. At 1:1 landscape the preview holds three pages:
    // the overview and the two printed pages, while the empty pages between them are not shown.
    place(Straight20, 405, 405);
    place(Straight20, 405, 1405);
    state.currentPrinter = printer_texts::kPdfPrinter;
    state.templateChoice.oneToOne = true;
    state.templateChoice.landscape = true;
    c = context();
    model.rebuild();
  }
};

// Pages are numbered from 1, and page 1 is the overview. A2 is empty, so it starts unprinted, and
// toggling it puts it in pagesOn. A1 starts printed, and toggling it puts it in pagesOff. The page
// count stays at 3 after toggling. The choice survives a rebuild, and an unknown name makes
// togglePage return false.
TEST(TemplatePreviewModel, PagesThroughTheOverviewAndTheChosenPagesAndTogglesPages) {
  TemplatePreview t;
  ASSERT_EQ(t.model.pageCount(), 3);
  EXPECT_EQ(t.model.pageTitle(), QStringLiteral("Übersicht"));
  EXPECT_EQ(t.model.orientation(), 2);
  EXPECT_FALSE(t.model.canGoBack());
  t.model.showPage(2);
  EXPECT_EQ(t.model.pageTitle(), QStringLiteral("A1"));
  EXPECT_FALSE(t.model.page().isNull());
  t.model.showPage(3);
  EXPECT_FALSE(t.model.canGoNext());
  const QString last = t.model.pageTitle();
  EXPECT_NE(last, QStringLiteral("A1"));
  // A middle page put in, the first taken out: both kept for the print.
  EXPECT_FALSE(t.model.isPrinted(QStringLiteral("A2")));
  ASSERT_TRUE(t.model.togglePage(QStringLiteral("A2")));
  ASSERT_TRUE(t.model.togglePage(QStringLiteral("A1")));
  EXPECT_TRUE(t.model.isPrinted(QStringLiteral("A2")));
  EXPECT_EQ(t.state.templateChoice.pagesOn, QStringList{QStringLiteral("A2")});
  EXPECT_EQ(t.state.templateChoice.pagesOff, QStringList{QStringLiteral("A1")});
  EXPECT_EQ(t.model.pageCount(), 3);
  t.model.rebuild();
  EXPECT_FALSE(t.model.isPrinted(QStringLiteral("A1")));
  EXPECT_FALSE(t.model.togglePage(QStringLiteral("Z9")));
}

TEST(TemplatePreviewModel, AClickOnTheOverviewTogglesThePageUnderIt) {
  TemplatePreview t;
  // Page A1 lies at the top of the overview's grid; the title above the grid is no page.
  EXPECT_TRUE(t.model.clickAt(QPointF(0.5, 0.01)).isEmpty());
  QString hit;
  // Walks down the middle in steps of 0.01 and stops at the first named page. That single hit
  // toggles A1 off, and a second hit would toggle it back on.
  for (double y = 0.05; y < 0.95 && hit.isEmpty(); y += 0.01) hit = t.model.clickAt(QPointF(0.5, y));
  EXPECT_EQ(hit, QStringLiteral("A1"));
  EXPECT_FALSE(t.model.isPrinted(QStringLiteral("A1")));
  // Clicks on a plan page change nothing.
  t.model.showPage(2);
  EXPECT_TRUE(t.model.clickAt(QPointF(0.5, 0.5)).isEmpty());
}

// Before 1:1 is chosen, the overlap and Markierung are disabled while the correction stays
// editable. Typed text passes the key filter and goes straight into model.overlap, and accept
// turns "7,5" into an overlapMm of 7.5.
TEST(TemplateWindows, DialogEnablesTheFrameByTheScaleAndPreviewPagesAndToggles) {
  PrintPlan p;
  PrintDialogModel model(p.settings, p.state, p.dialogs, true);
  PrintDialog dialog(model, nullptr);
  dialog.show();
  EXPECT_FALSE(dialog.overlapBox()->isEnabled());
  EXPECT_FALSE(dialog.markedButton()->isEnabled());
  EXPECT_TRUE(dialog.calibrationXBox()->isEnabled());
  dialog.oneToOneButton()->click();
  EXPECT_TRUE(dialog.overlapBox()->isEnabled());
  EXPECT_TRUE(dialog.markedButton()->isEnabled());
  dialog.overlapBox()->clear();
  QTest::keyClicks(dialog.overlapBox(), QStringLiteral("7.5x"));  // the key filter: "7,5"
  EXPECT_EQ(model.overlap, QStringLiteral("7,5"));
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(p.state.templateChoice.oneToOne);
  EXPECT_EQ(p.state.templateChoice.overlapMm, 7.5);

  TemplatePreview t;
  PreviewWindow window(t.model, [] { return false; }, [] { return false; }, nullptr);
  window.resize(600, 800);
  window.show();
  QTest::qWait(10);
  EXPECT_TRUE(window.nextButton()->isEnabled());
  EXPECT_FALSE(window.previousButton()->isEnabled());
  // A click on page A1 of the overview greys it.
  QLabel* image = window.pageImage();
  // Clicks every 4 pixels down the middle of the image and stops as soon as A1 is out. Going on
  // could hit A1 again and put it back.
  for (int y = 5; y < image->height() && t.model.isPrinted(QStringLiteral("A1")); y += 4)
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(image->width() / 2, y));
  EXPECT_FALSE(t.model.isPrinted(QStringLiteral("A1")));
  // Next from the overview goes to page 2, which also enables Previous.
  window.nextButton()->click();
  EXPECT_EQ(t.model.pageNumber(), 2);
  EXPECT_TRUE(window.previousButton()->isEnabled());
}

// The session's commands plus the print commands as the menu calls them.
ScriptCommandTable templateTable() {
  // Starts from the session's script commands and adds "drucken" and "vorschau".
  ScriptCommandTable t = sessionScriptCommands();
  // Adapts a command that takes a PlanToolContext to the script signature. Each call takes a fresh
  // context from the session, ignores the arguments and returns an empty string.
  auto tool = [](void (*command)(PlanToolContext&)) {
    return [command](ScriptSession& s, const QStringList&) -> QString {
      PlanToolContext c = s.toolContext();
      command(c);
      return {};
    };
  };
  t.push_back({QStringLiteral("drucken"), QStringLiteral("drucken"), tool(printWithDialogCommand)});
  t.push_back({QStringLiteral("vorschau"), QStringLiteral("vorschau"), tool(printPreviewCommand)});
  return t;
}

// The first run stops with exit code 1 on the overlap line, typed while the scale is not 1:1. The
// second run drops that line. There, overlap 60 only adds a MESSAGE line and the script goes on,
// and 5 is then accepted. Each answerfile names the file for the next file prompt: the test page
// goes to "test" and the template to "vorlage", and both are read back with ".pdf" added. The
// preview commands print PREVIEW lines.
TEST(TemplateScript, ScaleFieldsTestPagePreviewPagesAndThePrintWithItsProgress) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const QString script = QStringLiteral(
                             "load %1\n"
                             "answerfile %2\n"
                             "drucken\n"
                             "print printer PDF-Datei\n"
                             "print type Überlappung 20\n"  // only for 1:1: refused
                             "print scale 1:1\n"
                             "print type Überlappung 60\n"
                             "print type Korrektur X 101,0\n"
                             "print paper A3\n"
                             "print orientation Querformat\n"
                             "print check Leere Seiten drucken on\n"
                             "print testpage\n"
                             "answerfile %3\n"
                             "print ok\n"
                             "print type Überlappung 5\n"
                             "print ok\n"
                             "vorschau\n"
                             "preview page 2\n"
                             "preview next\n"
                             "preview toggle A1\n"
                             "preview close\n")
                             .arg(plan, dir.file("test"), dir.file("vorlage"));
  const BatchResult r = runScriptText(script, dir.file("bib"), templateTable());
  // The line for the locked field stops the script.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.error.contains(QStringLiteral("\"Überlappung\" ist gesperrt"))) << r.error.toStdString();

  // The same script without the locked-field line, so everything after that line also runs.
  const QString rest = QString(script).remove(QStringLiteral("print type Überlappung 20\n"));
  const BatchResult ok = runScriptText(rest, dir.file("bib"), templateTable());
  ASSERT_EQ(ok.exitCode, 0) << ok.error.toStdString();
  const QString out = QString::fromUtf8(ok.out);
  EXPECT_TRUE(out.contains(QStringLiteral("MESSAGE Ferolin: Die Überlappung muss zwischen 0 und 50 mm liegen.\n")));
  // The test page into the first file, the template into the second.
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("test.pdf")).size(), 1) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("PROGRESS Bauvorlage drucken...\tSeite 1 von ")));
  const QStringList pages = pdfcheck::pageTexts(dir.file("vorlage.pdf"));
  // At least the overview and one template page.
  EXPECT_GE(pages.size(), 2);
  const QImage page = pdfcheck::pagePicture(dir.file("vorlage.pdf"), 1);
  EXPECT_GT(page.width(), page.height());  // A3 landscape
  EXPECT_TRUE(out.contains(QStringLiteral("PREVIEW 2/"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("PREVIEW A1 aus\n"))) << out.toStdString();
}

}  // namespace
