// The plan window: zoom keys and wheel, scrolling, pointer display, rulers, the no-library check.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "RenderFixtures.h"
#include "render/ui/PlanWindow.h"
#include "support/RecordingDialogs.h"

using namespace render_fixtures;

namespace {

class PlanWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(800, 600);
    window.ScaleScrollBars();
  }
  void wheel(int delta) {
    QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &e);
  }
  RecordingDialogs dialogs;
  PlanPicture picture{dialogs};
  PlanWindow window{picture, dialogs};
};

}  // namespace

TEST_F(PlanWindowTest, NewPlanScrollsOverTheWholePicture) {
  const int vbar = window.verticalBar()->width();
  const int hbar = window.horizontalBar()->height();
  EXPECT_EQ(window.horizontalBar()->maximum(), 2800 - (800 - vbar - 30));
  EXPECT_EQ(window.verticalBar()->maximum(), 2800 - (600 - hbar - 30));
  EXPECT_EQ(window.canvas()->geometry().topLeft(), QPoint(30, 30));
  window.setRulersVisible(false);
  EXPECT_EQ(window.canvas()->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(window.horizontalBar()->geometry().left(), 0);
}

TEST_F(PlanWindowTest, KeypadAndWheelZoomOutAndBackIn) {
  QTest::keyClick(&window, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_DOUBLE_EQ(window.picture().ZoomX, 2800.0 / 2850);
  QTest::keyClick(&window, Qt::Key_Minus);  // the main keyboard's minus does not zoom
  EXPECT_EQ(window.picture().ZoomOffset, 50);
  wheel(-120);
  EXPECT_EQ(window.picture().ZoomOffset, 100);
  wheel(120);
  QTest::keyClick(&window, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(window.picture().ZoomOffset, 0);
  EXPECT_DOUBLE_EQ(window.picture().ZoomX, 1);
  QTest::keyClick(&window, Qt::Key_Plus, Qt::KeypadModifier);  // no further than standard size
  EXPECT_DOUBLE_EQ(window.picture().ZoomX, 1);
}

TEST_F(PlanWindowTest, ZoomIsIgnoredWhileAnotherWindowIsActive) {
  window.ActiveW = false;
  wheel(-120);
  EXPECT_EQ(window.picture().ZoomOffset, 0);
}

TEST_F(PlanWindowTest, ArrowsAndPagesScroll) {
  QTest::keyClick(&window, Qt::Key_Right);
  EXPECT_GT(window.horizontalBar()->value(), 0);
  QTest::keyClick(&window, Qt::Key_PageDown);
  EXPECT_EQ(window.verticalBar()->value(), window.verticalBar()->pageStep());
  QTest::keyClick(&window, Qt::Key_Up);
  EXPECT_LT(window.verticalBar()->value(), window.verticalBar()->pageStep());
}

TEST_F(PlanWindowTest, PointerPositionInCentimetres) {
  QSignalSpy spy(&window, &PlanWindow::pointerPositionChanged);
  window.horizontalBar()->setValue(1000);
  // Canvas pixel 234 plus the scroll value 1000 is plan unit 1234 at standard size.
  const QPointF p = window.planPointAt(QPoint(234, 40));
  EXPECT_EQ(p, QPointF(1234, 40));
  window.showPointerPosition(p);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("308,5 cm"));
  EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("10 cm"));
  EXPECT_FLOAT_EQ(window.MousePosX, 308.5f);
}

TEST_F(PlanWindowTest, NoLibrariesTellsTheUserAndOpensTheOptions) {
  int opened = 0;
  window.checkLibraries(true, [&] { ++opened; });
  EXPECT_TRUE(dialogs.entries.empty());
  window.checkLibraries(false, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_EQ(dialogs.entries[0].text, PlanWindow::kNoLibraries);
  EXPECT_EQ(dialogs.entries[0].title, QStringLiteral("Ferolin"));
}

TEST_F(PlanWindowTest, RulerShowsCentimetreLabels) {
  window.show();
  const QImage shot = window.grab().toImage();
  // Ticks and labels in the ruler band, the picture (white) below it.
  EXPECT_FALSE(inkBox(shot.copy(30, 0, 300, 30), 0).isNull());
  EXPECT_TRUE(isWhite(shot, 100, 100));
}

// The scroll bars map the usual way (0 = the plan's left or top edge, the thumb at that end), and
// the thumb is drawn darker than its groove: in the plain style it was the lighter part, users
// took the groove for it and dragged the plan the wrong way.
TEST_F(PlanWindowTest, ScrollThumbsStandAtTheirValueAndDarkerThanTheGroove) {
  window.show();
  for (QScrollBar* bar : {window.horizontalBar(), window.verticalBar()}) {
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    for (int value : {bar->minimum(), bar->maximum()}) {
      bar->setValue(value);
      QStyleOptionSlider option;
      option.initFrom(bar);
      option.orientation = bar->orientation();
      option.minimum = bar->minimum();
      option.maximum = bar->maximum();
      option.sliderPosition = option.sliderValue = bar->value();
      option.pageStep = bar->pageStep();
      option.singleStep = bar->singleStep();
      const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
      const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
      const int start = horizontal ? thumb.left() - groove.left() : thumb.top() - groove.top();
      const int end = horizontal ? groove.right() - thumb.right() : groove.bottom() - thumb.bottom();
      EXPECT_LE(value == bar->minimum() ? start : end, 1) << value;  // the thumb at the value's end
      // The groove's middle beyond the thumb against the thumb's middle.
      const QImage shown = bar->grab().toImage();
      const QPoint free = value == bar->minimum() ? (horizontal ? QPoint((thumb.right() + groove.right()) / 2, thumb.center().y())
                                                                : QPoint(thumb.center().x(), (thumb.bottom() + groove.bottom()) / 2))
                                                  : (horizontal ? QPoint((groove.left() + thumb.left()) / 2, thumb.center().y())
                                                                : QPoint(thumb.center().x(), (groove.top() + thumb.top()) / 2));
      EXPECT_LT(qGray(shown.pixel(thumb.center())) + 40, qGray(shown.pixel(free))) << value;
    }
  }
}
