// The print windows show their models and forward the user's clicks.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "output/ui/PrintWindows.h"
#include "tests/output/PrintFixture.h"
#include "support/TempDir.h"

using namespace printfixtures;

namespace {

// Searches every descendant, not only direct children, and returns the first checkbox whose
// caption matches exactly, or nullptr when none does.
QCheckBox* box(QWidget& w, const QString& caption) {
  for (QCheckBox* b : w.findChildren<QCheckBox*>())
    if (b->text() == caption) return b;
  return nullptr;
}

// With TestPrinters installed, the printer list starts on "Tinte". Choosing index 0 writes "Laser
// Büro" into the state straight away, without any accept. A refused accept keeps the dialog shown
// and records one message, and a later valid accept closes it and writes the copies and the
// sleeper choice.
TEST(PrintWindows, DialogRefusesABadCountStaysOpenAndChoosingAPrinterIsAtOnce) {
  TempDir dir;
  TestPrinters printers(dir.file("x.pdf"));
  PrintPlan p;
  PrintDialogModel model(p.settings, p.state, p.dialogs);
  PrintDialog dialog(model, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.printerList()->currentText(), QStringLiteral("Tinte"));
  dialog.printerList()->setCurrentIndex(0);
  EXPECT_EQ(p.state.currentPrinter, QStringLiteral("Laser Büro"));
  EXPECT_TRUE(dialog.findChildren<QLabel*>().size() > 0);
  QCheckBox* sleepers = box(dialog, QStringLiteral("Schwellen drucken"));
  QCheckBox* bed = box(dialog, QStringLiteral("Gleisbett drucken"));
  ASSERT_TRUE(sleepers && bed);
  EXPECT_EQ(box(dialog, QStringLiteral("Kopfzeile drucken"))->toolTip(),
            QStringLiteral("Name, Autor und Abmessungen mitdrucken"));
  // The sleepers start ticked, so one click unticks them. That greys the bed box and, after the
  // accept, leaves DrawSchwellenP false.
  sleepers->click();
  EXPECT_FALSE(bed->isEnabled());
  dialog.copiesBox()->clear();
  QTest::keyClicks(dialog.copiesBox(), QStringLiteral("-x4.0"));  // the key filter: "40" with a comma
  EXPECT_EQ(dialog.copiesBox()->text(), QStringLiteral("4,0"));
  // "4,0" is not taken as a copy count: exactly one message is recorded and the dialog stays
  // visible.
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(p.dialogs.messages().size(), 1);
  dialog.copiesBox()->setText(QStringLiteral("5"));
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(p.state.PrintCopies, 5);
  EXPECT_FALSE(p.settings.DrawSchwellenP);
}

TEST(PrintWindows, PreviewPutsThePageIntoTheGreyWorkArea) {
  PrintPlan p;
  p.place(Straight20, 400, 400);
  p.state.currentPrinter = printer_texts::kPdfPrinter;
  PlanToolContext c = p.context();
  PreviewModel model(c);
  model.rebuild();
  int prints = 0;
  PreviewWindow window(model, [&] { ++prints; return false; }, [] { return false; }, nullptr);
  window.resize(500, 900);
  window.show();
  // Lets the event loop handle the show and the resize, so that the page widgets have their
  // laid-out sizes before they are measured.
  QTest::qWait(10);
  const QLabel* image = window.pageImage();
  ASSERT_TRUE(image);
  // A landscape page in a tall window: as wide as the work area less 20, less 5 on either side.
  const QWidget* page = image->parentWidget();
  EXPECT_EQ(page->width(), page->parentWidget()->width() - 20);
  EXPECT_EQ(image->width(), page->width() - 10);
  EXPECT_FALSE(image->pixmap().isNull());
}

}  // namespace
