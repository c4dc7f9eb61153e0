// The baseboard dialog and the file properties as windows (offscreen): the widgets forward to the
// models, the entry functions show them modally and act on what the user did.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "support/TempDir.h"
#include "tools/BaseboardSketch.h"
#include "tools/ToolFixture.h"
#include "tools/ToolWindows.h"
#include "tools/ui/FilePropertiesDialog.h"
#include "tools/ui/PartsListWindow.h"
#include "tools/ui/frmGrundplatte.h"

namespace {

using toolfixtures::ToolPlan;

// Runs `act` on the modal dialog of type T once it is shown.
template <typename T, typename Act>
void whenShown(Act act) {
  // A zero-delay timer fires once the event loop runs, which is inside the modal loop started by
  // the entry function. A failed ASSERT returns from the lambda only.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

// Choosing U-Form and then Kreis leaves only the first box enabled, so earlier enables are undone.
// The key filter drops the minus and the letter and turns the dot into a comma: "-12.5a" becomes
// "12,5".
TEST(BaseboardDialog, TheShapeListEnablesTheBoxesAndKeysGoThroughTheFilter) {
  ToolPlan t;
  BaseboardDialogModel model{Grundplatte{}};
  frmGrundplatte w(model, t.context);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Grundplatte hinzufügen/bearbeiten"));
  EXPECT_EQ(w.shapeList()->count(), 5);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(w.field(i)->isEnabled());
  w.shapeList()->setCurrentIndex(4);  // U-Form
  w.shapeList()->setCurrentIndex(2);  // Kreis
  EXPECT_TRUE(w.field(0)->isEnabled());
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(w.field(i)->isEnabled()) << i;
  w.field(0)->clear();
  QTest::keyClicks(w.field(0), QStringLiteral("-12.5a"));
  EXPECT_EQ(w.field(0)->text(), QStringLiteral("12,5"));
  EXPECT_EQ(model.fieldText(0), QStringLiteral("12,5"));
  EXPECT_EQ(model.entry(), 2);
}

TEST(BaseboardDialog, ARefusedBoardMovesTheFocusAndKeepsTheDialogOpen) {
  ToolPlan t;
  BaseboardDialogModel model{Grundplatte{}};
  frmGrundplatte w(model, t.context);
  w.show();
  // Waiting until the window is active lets the focus check below mean something.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.shapeList()->setCurrentIndex(3);  // L-Form
  w.field(0)->setText(QStringLiteral("100"));
  w.field(1)->setText(QStringLiteral("100"));
  w.field(3)->setText(QStringLiteral("150"));
  w.okButton()->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(t.dialogs.messages(), QStringList{BaseboardDialogModel::kDAboveB});
  // The refused value's box gets the focus so it can be corrected.
  EXPECT_TRUE(w.field(3)->hasFocus());
  EXPECT_EQ(t.plan.Platte, Grundplatte{});
  // "Ü&bernehmen" with valid values stores the board and leaves the dialog open.
  w.field(3)->setText(QStringLiteral("50"));
  w.applyButton()->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(t.plan.Platte.Typ, 4);
  EXPECT_EQ(t.hooks.redraws, 1);
  w.cancelButton()->click();
  EXPECT_FALSE(w.isVisible());
  // Cancel does not undo what "Apply" already stored. In these tests, the stored `Typ` is the list
  // index plus one: 3 gives 4, and 1 gives 2.
  EXPECT_EQ(t.plan.Platte.Typ, 4);  // what was applied stays
}

TEST(BaseboardDialog, TheEntryFunctionStoresTheBoardConfirmedWithOk) {
  ToolPlan t;
  whenShown<frmGrundplatte>([](frmGrundplatte& w) {
    w.shapeList()->setCurrentIndex(1);
    w.field(0)->setText(QStringLiteral("120"));
    w.field(1)->setText(QStringLiteral("80"));
    w.okButton()->click();
  });
  // `whenShown` must be set up first, because `editBaseboard` blocks until the modal dialog
  // closes.
  editBaseboard(t.context);
  EXPECT_EQ(t.plan.Platte.Typ, 2);
  EXPECT_FLOAT_EQ(t.plan.Platte.a, 120);
  EXPECT_FLOAT_EQ(t.plan.Platte.b, 80);
  EXPECT_TRUE(t.plan.ChangeSinceLastSave);
}

// The sketch's colours: what tells the shapes apart in the preview.
TEST(BaseboardSketch, DrawsEachShapeWithItsColours) {
  const int W = 200, H = 160;
  // The image is filled grey first, so white at a corner proves the sketch clears its background.
  const auto sketch = [&](int entry) {
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    drawBaseboardSketch(p, entry, W, H);
    return image;
  };
  // Scans every pixel for an exact colour match.
  const auto has = [](const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour) return true;
    return false;
  };
  const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
  const QImage none = sketch(0);
  EXPECT_EQ(none.pixel(0, 0), qRgb(255, 255, 255));  // cleared
  EXPECT_TRUE(has(none, blue));
  EXPECT_FALSE(has(none, black));
  const QImage square = sketch(1);
  // The square's sides lie W/3 from the centre: 100 - 66 = 34 on the left.
  EXPECT_EQ(square.pixel(W / 2 - W / 3, H / 2), black);  // left edge
  EXPECT_EQ(square.pixel(W / 2 + W / 3, H / 2 + H / 3), black);
  const QImage circle = sketch(2);
  EXPECT_EQ(circle.pixel(W / 2 + W / 4, H / 2), green);  // the radius line
  EXPECT_EQ(circle.pixel(W / 2, H / 2), red);            // the centre dot
  // The radius W/2 - 20 = 80 puts the circle's left point at 100 - 80 = 20.
  EXPECT_EQ(circle.pixel(20, H / 2), black);             // the circle at radius W/2 - 20
  const QImage l = sketch(3);
  EXPECT_EQ(l.pixel(3 * W / 4, (5 * H / 8 + 5 * H / 6) / 2), black);  // the foot's right edge
  EXPECT_NE(l.pixel(3 * W / 4, H / 3), black);                        // nothing above the foot
  const QImage u = sketch(4);
  EXPECT_EQ(u.pixel(W - 1, H / 2), black);  // the right leg's outer edge
  EXPECT_EQ(u.pixel(W / 2, 5 * H / 8), black);  // the opening's bottom
  EXPECT_NE(u.pixel(W / 2, H / 6), black);      // the opening is open at the top
}

TEST(FilePropertiesDialog, ShowsTheModelAndStaysOpenOnABadName) {
  ToolPlan t;
  t.plan.Autor = QStringLiteral("Eva");
  FilePropertiesModel model(t.plan);
  FilePropertiesDialog w(model, t.context);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Datei Eigenschaften"));
  EXPECT_EQ(w.txtName->text(), QStringLiteral("Unbenannt"));
  EXPECT_EQ(w.txtAutor->text(), QStringLiteral("Eva"));
  EXPECT_EQ(w.lblLen->text(), QStringLiteral("0 Kilobytes"));
  EXPECT_EQ(w.lblFlaeche->text(), QStringLiteral("Unbekannt"));
  EXPECT_EQ(w.lblGleise->text(), QStringLiteral("0"));
  w.show();
  w.txtName->setText(QStringLiteral("  "));
  // A blank name is refused, so `accept` leaves the dialog visible and nothing is saved.
  w.accept();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(t.dialogs.messages(), QStringList{FilePropertiesModel::kBadName});
  EXPECT_FALSE(t.plan.SavePath);
}

TEST(FilePropertiesDialog, TheEntryFunctionRenamesAndSavesOnOk) {
  TempDir dir;
  ToolPlan t;
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.write(QStringLiteral("alt.glp"), QByteArray("x"));
  whenShown<FilePropertiesDialog>([](FilePropertiesDialog& w) {
    EXPECT_EQ(w.txtName->text(), QStringLiteral("alt"));
    w.txtName->setText(QStringLiteral(" neu "));
    // The author field starts empty for this plan, so the clicks produce exactly "Eva".
    QTest::keyClicks(w.txtAutor, QStringLiteral("Eva"));
    w.accept();
  });
  showFileProperties(t.context);
  EXPECT_EQ(t.plan.SavingPath, dir.file(QStringLiteral("neu.glp")));
  EXPECT_EQ(t.plan.Autor, QStringLiteral("Eva"));
  EXPECT_TRUE(t.plan.ChangeSinceLastSave);
}

// The window shows the file's date as the system writes dates; scripts keep their fixed form.
TEST(FilePropertiesDialog, TheDateIsInTheSystemsFormat) {
  TempDir dir;
  ToolPlan t;
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.write(QStringLiteral("plan.glp"), QByteArray("x"));
  const QDateTime stamp(QDate(2024, 3, 7), QTime(9, 5, 4));
  {
    QFile f(t.plan.SavingPath);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
  }
  FilePropertiesModel model(t.plan);
  FilePropertiesDialog w(model, t.context);
  // The window uses the system locale's short format, while `lines` keeps the fixed day.month.year
  // form.
  EXPECT_EQ(w.lbldate->text(), QLocale::system().toString(stamp, QLocale::ShortFormat));
  EXPECT_EQ(model.lines().at(2), QStringLiteral("Erstellt am: 07.03.2024 09:05:04"));
}

TEST(FilePropertiesDialog, CancelChangesNothing) {
  ToolPlan t;
  whenShown<FilePropertiesDialog>([](FilePropertiesDialog& w) {
    w.txtAutor->setText(QStringLiteral("Eva"));
    // `reject` stores nothing, not even the typed author.
    w.reject();
  });
  showFileProperties(t.context);
  EXPECT_FALSE(t.plan.SavePath);
  EXPECT_EQ(t.plan.Autor, QString());
}

}  // namespace

// Every heading of the parts list can be read: no column is narrower than its heading.
TEST(PartsListWindow, ColumnsAreWideEnoughForTheirHeadings) {
  PartsList list;
  list.rows.push_back({2, QStringLiteral("Ferolin H0"), QStringLiteral("Gerade 22,5cm"), QStringLiteral("H 1225    ")});
  list.trackCount = 2;
  // The window is built with an empty callback and no parent.
  PartsListWindow window(list, [] {}, nullptr);
  window.show();
  QHeaderView* header = window.grid()->horizontalHeader();
  // Each column must be at least as wide as its heading's size hint.
  for (int c = 0; c < 3; ++c) EXPECT_GE(window.grid()->columnWidth(c), header->sectionSizeHint(c)) << c;
}
