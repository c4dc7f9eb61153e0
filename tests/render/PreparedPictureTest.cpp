// The plan picture made ready on a helper thread: taken once, by a picture of its size, always
// ending in the colour asked for.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "support/RecordingDialogs.h"
#include "render/PlanPicture.h"
#include "render/PreparedPicture.h"

namespace {

// Whether every pixel of `image` is `colour`.
bool allOf(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != colour.rgb()) return false;
  return true;
}

// Starts a preparation and waits until the helper is done with it (start-up never waits).
void prepareAndWait(QSize size, QColor colour) {
  preparePlanPicture(size, colour);
  QElapsedTimer waited;
  waited.start();
  while (!preparedPictureDone() && waited.elapsed() < 30000) QThread::msleep(1);
  ASSERT_TRUE(preparedPictureDone());
}

class PreparedPictureTest : public ::testing::Test {
 protected:
  // Nothing prepared is left for the next test.
  void TearDown() override { discardPreparedPicture(); }
};

}  // namespace

TEST_F(PreparedPictureTest, IsTakenOnceInTheColourAskedFor) {
  struct Case {
    QColor prepared, asked;
  };
  for (const Case& c : {Case{Qt::white, Qt::white}, Case{Qt::white, QColor(10, 20, 30)}}) {
    prepareAndWait(QSize(64, 48), c.prepared);
    QImage picture = allocatePlanPicture(64, 48);
    picture.fill(Qt::red);
    ASSERT_TRUE(takePreparedPicture(picture, c.asked));
    EXPECT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_TRUE(allOf(picture, c.asked)) << qPrintable(c.asked.name());
    // Taken: the next picture fills its own.
    EXPECT_FALSE(takePreparedPicture(picture, c.asked));
  }
}

TEST_F(PreparedPictureTest, APictureOfAnotherSizeLeavesItAndItIsGone) {
  prepareAndWait(QSize(64, 48), Qt::white);
  QImage other = allocatePlanPicture(32, 32);
  other.fill(Qt::red);
  EXPECT_FALSE(takePreparedPicture(other, Qt::white));
  EXPECT_TRUE(allOf(other, Qt::red));
  QImage fitting = allocatePlanPicture(64, 48);
  EXPECT_FALSE(takePreparedPicture(fitting, Qt::white));
}

TEST_F(PreparedPictureTest, ANewPlansFirstClearingTakesItAndShowsItsBackground) {
  RecordingDialogs dialogs;
  PlanPicture picture(dialogs);
  DisplaySettings s;
  s.BackColor = rgbRef(200, 220, 240);
  s.Raster = false;
  picture.setSettings(s);
  prepareAndWait(QSize(80, 60), Qt::white);
  ASSERT_TRUE(picture.createPlan(80, 60));
  picture.DrawAllTracks(false);
  EXPECT_TRUE(allOf(picture.Gleisplan, QColor(200, 220, 240)));
  QImage probe = allocatePlanPicture(80, 60);
  EXPECT_FALSE(takePreparedPicture(probe, Qt::white));
}

TEST_F(PreparedPictureTest, AGivenUpPreparationIsNotTaken) {
  prepareAndWait(QSize(64, 48), Qt::white);
  discardPreparedPicture();
  EXPECT_FALSE(preparedPictureDone());
  QImage picture = allocatePlanPicture(64, 48);
  picture.fill(Qt::red);
  EXPECT_FALSE(takePreparedPicture(picture, Qt::white));
  EXPECT_TRUE(allOf(picture, Qt::red));
}
