// The constructor dialogs' window, offscreen: keys typed into the real boxes reach the model, the
// boxes show what the model holds, OK and Abbrechen close the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ConstructorDialogCases.h"
#include "creator/ui/ConstructorDialog.h"
#include "render/ui/TrackViewer.h"

using namespace dialog_cases;

namespace {
// The model's dialog shown as the window shows it, without a modal loop.
struct Shown {
  // Declared before model and dialog: members are built in declaration order, model refers into w,
  // and dialog takes model.
  Window w;
  ConstructorDialogModel& model;
  ConstructorDialog dialog;
  explicit Shown(ConstructorKind kind) : model(w.add(kind)), dialog(model) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  QLineEdit* box(const char* label) { return dialog.box(QString::fromUtf8(label)); }
  // Focus and select-all come first, so the typed keys replace the box's whole text rather than
  // add to it.
  void typeInto(const char* label, const QString& text) {
    QLineEdit* b = box(label);
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
  }
};
}  // namespace

TEST(ConstructorDialog, EachDialogBuildsItsTrackFromTypedKeys) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.csvKind);
    Shown s(c.kind);
    // Each case starts with OK disabled; it must be enabled only after the gauge, side and fields
    // are set.
    EXPECT_EQ(s.dialog.windowTitle(), s.model.title());
    EXPECT_FALSE(s.dialog.okButton()->isEnabled());
    s.dialog.spurBox()->setCurrentText(QString::fromUtf8(c.spur));
    // setCurrentText does not emit activated, which Qt sends only for a user's pick, so the test
    // emits it itself to make the dialog take the chosen gauge.
    emit s.dialog.spurBox()->activated(s.dialog.spurBox()->currentIndex());
    // side is a C string; an empty one means this kind has no side button to press.
    if (*c.side) s.dialog.button(QString::fromUtf8(c.side))->click();
    for (const auto& [label, text] : c.felder) s.typeInto(label, QString::fromUtf8(text));
    s.typeInto("Best.Nr.", QStringLiteral("12345"));
    s.typeInto("Bemerkung", QStringLiteral("Trenngleis"));
    for (const auto& [label, text] : c.felder)
      EXPECT_EQ(s.box(label)->text(), QString::fromUtf8(text).replace('.', ','));
    ASSERT_TRUE(s.dialog.okButton()->isEnabled());
    EXPECT_FALSE(s.dialog.preview()->showsNoTrackLabel());
    // Before OK the model's last TrackDefs entry already equals the batch-built track; after OK it
    // is the library's single track at index 0.
    EXPECT_EQ(s.w.table.TrackDefs.back(), batchTrack(c));
    QTest::mouseClick(s.dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(s.dialog.isVisible());
    EXPECT_EQ(s.w.table.library.AllTracks, 1);
    EXPECT_EQ(s.w.table.TrackDefs[0], batchTrack(c));
  }
}

TEST(ConstructorDialog, RemarkCompletesAndEnterThereDoesNotConfirm) {
  Shown s(ConstructorKind::Gerade);
  // The filters drop 'a' and '-' and turn '.' into ',', so "1a-0.5" shows as "10,5".
  s.typeInto("Länge", QStringLiteral("1a-0.5"));
  EXPECT_EQ(s.box("Länge")->text(), QStringLiteral("10,5"));
  QLineEdit* remark = s.box("Bemerkung");
  remark->setFocus();
  remark->selectAll();
  QTest::keyClicks(remark, QStringLiteral("T"));
  EXPECT_EQ(remark->text(), QStringLiteral("Trenngleis"));
  // Typing "T" completes to "Trenngleis" and selects the added part, so further keys overwrite it.
  EXPECT_EQ(remark->selectedText(), QStringLiteral("renngleis"));
  QTest::keyClick(remark, Qt::Key_Return);
  EXPECT_TRUE(s.dialog.isVisible());
  // Return in the remark accepts the completion: the cursor stands after all ten characters,
  // nothing is selected, and the window stays open.
  EXPECT_EQ(remark->cursorPosition(), 10);
  EXPECT_FALSE(remark->hasSelectedText());
  QTest::keyClick(remark, Qt::Key_Backspace);
  // Backspace now removes only the final 's', leaving the first nine characters, and the model's
  // field follows the box.
  EXPECT_EQ(remark->text(), QStringLiteral("Trenngleil").left(9));
  EXPECT_EQ(s.model.field(QStringLiteral("Bemerkung"))->text, remark->text());
  // Enter in a number field confirms through the default button.
  QTest::keyClick(s.box("Länge"), Qt::Key_Return);
  EXPECT_FALSE(s.dialog.isVisible());
  EXPECT_EQ(s.w.table.library.AllTracks, 1);
}

TEST(ConstructorDialog, KeysOnTheRemarkComboAndTheFirstFieldSelected) {
  Shown s(ConstructorKind::Weiche);
  // Shown, the first field has the focus with its "0" selected: typing replaces it.
  EXPECT_EQ(s.box("Länge")->selectedText(), QStringLiteral("0"));
  // The model keeps the selection too, not only the widget.
  EXPECT_EQ(s.model.field(QStringLiteral("Länge"))->selectedText(), QStringLiteral("0"));
  // The combo box passes keys to its line edit itself; they still complete.
  s.box("Bemerkung")->selectAll();
  // The keys go to the combo box, not to its line edit, yet "H" still completes to
  // "Holzschwellen".
  QTest::keyClicks(s.dialog.remarkBox(), QStringLiteral("H"));
  EXPECT_EQ(s.box("Bemerkung")->text(), QStringLiteral("Holzschwellen"));
  EXPECT_EQ(s.box("Bemerkung")->selectedText(), QStringLiteral("olzschwellen"));
  QTest::keyClick(s.dialog.remarkBox(), Qt::Key_Enter);
  EXPECT_TRUE(s.dialog.isVisible());
}

// Keys the remark box handles itself complete when released: Shift, Shift with an arrow, Up.
TEST(ConstructorDialog, RemarkCompletesWhenShiftOrASelectingKeyIsReleased) {
  Shown s(ConstructorKind::Gerade);
  QLineEdit* remark = s.box("Bemerkung");
  remark->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("Pre"));
  remark->selectAll();
  QTest::keyClick(remark, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(remark->text(), QStringLiteral("Pre"));
  // Pasting alone does not complete; releasing Shift on the combo does, turning "Pre" into
  // "Prellbock" with "llbock" selected.
  QTest::keyClick(s.dialog.remarkBox(), Qt::Key_Shift);
  EXPECT_EQ(remark->text(), QStringLiteral("Prellbock"));
  EXPECT_EQ(remark->selectedText(), QStringLiteral("llbock"));
  EXPECT_EQ(s.model.field(QStringLiteral("Bemerkung"))->text, QStringLiteral("Prellbock"));

  QApplication::clipboard()->setText(QStringLiteral("Dist"));
  remark->selectAll();
  QTest::keyClick(remark, Qt::Key_V, Qt::ControlModifier);
  // Shift+Left also completes on release: "Dist" becomes "Distanzgleis" with the added "anzgleis"
  // selected.
  QTest::keyClick(s.dialog.remarkBox(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(remark->text(), QStringLiteral("Distanzgleis"));
  EXPECT_EQ(remark->selectedText(), QStringLiteral("anzgleis"));
}

// The parameter boxes take ten characters, typed or pasted, as the editor's number boxes do.
TEST(ConstructorDialog, NumberBoxesTakeTenCharacters) {
  Shown s(ConstructorKind::Kurve);
  s.typeInto("Radius", QStringLiteral("123456789012"));
  // Twelve typed digits keep only the first ten.
  EXPECT_EQ(s.box("Radius")->text(), QStringLiteral("1234567890"));
  EXPECT_EQ(s.box("Radius")->maxLength(), 10);
  QApplication::clipboard()->setText(QString(100000, QLatin1Char('4')));
  QLineEdit* winkel = s.box("Winkel");
  winkel->setFocus();
  winkel->selectAll();
  QTest::keyClick(winkel, Qt::Key_V, Qt::ControlModifier);
  // A paste of 100000 characters is cut to the same ten, and the model holds the cut text.
  EXPECT_EQ(winkel->text(), QString(10, QLatin1Char('4')));
  EXPECT_EQ(s.model.field(QStringLiteral("Winkel"))->text, QString(10, QLatin1Char('4')));
}

TEST(ConstructorDialog, PastedTextGoesThroughTheFilters) {
  Shown s(ConstructorKind::Kurve);
  QApplication::clipboard()->setText(QStringLiteral("-3x6.0"));
  ASSERT_EQ(QApplication::clipboard()->text(), QStringLiteral("-3x6.0"));
  QLineEdit* radius = s.box("Radius");
  radius->setFocus();
  radius->selectAll();
  QTest::keyClick(radius, Qt::Key_V, Qt::ControlModifier);
  // "-3x6.0" loses '-' and 'x' and gets a comma: "36,0".
  EXPECT_EQ(radius->text(), QStringLiteral("36,0"));
  EXPECT_EQ(s.model.field(QStringLiteral("Radius"))->text, QStringLiteral("36,0"));
  QApplication::clipboard()->setText(QStringLiteral("AΩ12345678901"));
  QLineEdit* bestNr = s.box("Best.Nr.");
  bestNr->setFocus();
  QTest::keyClick(bestNr, Qt::Key_V, Qt::ControlModifier);
  // In the order number box 'Ω' is dropped and the rest is cut to ten characters: "A123456789".
  EXPECT_EQ(bestNr->text(), QStringLiteral("A123456789"));
}

TEST(ConstructorDialog, EscapeCancelsAndRadiusButtonComputes) {
  Shown s(ConstructorKind::Doppelkreuzungsweiche);
  s.typeInto("Länge", QStringLiteral("200"));
  s.typeInto("Winkel", QStringLiteral("15"));
  s.dialog.button(QStringLiteral("Radius berechnen"))->click();
  // The expected 746,4102 equals 200 divided by tan 15°, written with four decimals and a decimal
  // comma.
  EXPECT_EQ(s.box("Radius")->text(), QStringLiteral("746,4102"));
  EXPECT_TRUE(s.dialog.okButton()->isEnabled());
  QTest::keyClick(&s.dialog, Qt::Key_Escape);
  EXPECT_FALSE(s.dialog.isVisible());
  // Escape cancels: the window is hidden, the model is closed, and no track is counted.
  EXPECT_FALSE(s.model.isOpen());
  EXPECT_EQ(s.w.table.library.AllTracks, 0);
  EXPECT_EQ(s.w.table.TrackDefs.size(), 1u) << "the first entry of a new library stays";
}
