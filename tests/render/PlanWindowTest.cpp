// The plan window: zoom keys and wheel, scrolling, pointer display, rulers, the no-library check.
#include <gtest/gtest.h>

#include <QScrollBar>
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
