// The dialog widgets: typing through the key filter, slider and box in step, values kept
// while hidden.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "editor/ui/dialogs/frmMoveGleisplan.h"
#include "editor/ui/dialogs/frmPos.h"
#include "editor/ui/dialogs/frmRotate.h"

namespace {

// frmRotate(4) opens on the fifth of six pivots. Typing "-4x5.5" loses the minus and the x and
// turns the dot into a comma, giving "45,5", and the slider rounds to 46. A set text of 500 is
// outside the slider's range and leaves it unchanged. Moving the slider writes the box, and the
// pivot list feeds the model's result.
TEST(DialogWidgetsTest, RotateDialogFiltersKeysAndMovesTheSlider) {
  frmRotate d(4);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Gleis(e) drehen"));
  EXPECT_EQ(d.pivotList()->count(), 6);
  EXPECT_EQ(d.pivotList()->currentText(), QStringLiteral("Rechte untere Ecke"));
  d.angleBox()->clear();
  QTest::keyClicks(d.angleBox(), QStringLiteral("-4x5.5"));
  EXPECT_EQ(d.angleBox()->text(), QStringLiteral("45,5"));
  EXPECT_EQ(d.slider()->value(), 46);
  EXPECT_FLOAT_EQ(d.model().accept().angle, 45.5f);
  d.angleBox()->setText(QStringLiteral("500"));
  EXPECT_EQ(d.slider()->value(), 46);
  d.angleBox()->clear();
  QTest::keyClicks(d.angleBox(), QStringLiteral("999999999999"));  // ten digits at most
  EXPECT_EQ(d.angleBox()->text(), QStringLiteral("9999999999"));
  d.slider()->setValue(180);
  EXPECT_EQ(d.angleBox()->text(), QStringLiteral("180"));
  d.pivotList()->setCurrentIndex(5);
  EXPECT_EQ(d.model().accept().pivot, 5);
}

// The x box takes no minus, so "-1" typed after its initial "0" reads "01", which is 1 cm or 4
// units. Accepting hides the dialog but keeps the boxes and slider as they were.
TEST(DialogWidgetsTest, DialogsKeepTheirValuesWhileHidden) {
  frmPos d;
  d.show();
  QTest::keyClicks(d.xBox(), QStringLiteral("-1"));
  d.angleBox()->setText(QStringLiteral("90"));
  d.accept();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.xBox()->text(), QStringLiteral("01"));
  EXPECT_EQ(d.slider()->value(), 90);
  const auto r = d.model().accept();
  EXPECT_FLOAT_EQ(r.x, 4);
  EXPECT_FLOAT_EQ(r.angle, 90);
}

// The plan-move box allows a minus: "-2.5" reads "-2,5", which is -2.5 cm or -10 units.
TEST(DialogWidgetsTest, PlanMoveAcceptsNegativeNumbers) {
  frmMoveGleisplan d;
  EXPECT_EQ(d.xBox()->text(), QStringLiteral("0,0"));
  d.xBox()->clear();
  QTest::keyClicks(d.xBox(), QStringLiteral("-2.5"));
  EXPECT_EQ(d.xBox()->text(), QStringLiteral("-2,5"));
  EXPECT_FLOAT_EQ(d.model().accept().dx, -10);
  EXPECT_FLOAT_EQ(d.model().accept().dy, 0);
}

}  // namespace
