// The 3D window's GL widget on a real window system (xcb under xvfb-run): the scene drawn by the
// widget's own context, read back as "Save" reads it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QScrollBar>
#include <QTest>

#include "../View3DFixtures.h"
#include "render/PlanPicture.h"
#include "support/RecordingDialogs.h"
#include "view3d/ui/Frm3D.h"

namespace {

using view3d_fixtures::near;

TEST(View3DGLWidget, DrawsTheSceneInTheWindowsOwnContext) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no window system";
  SKIP_WITHOUT_GL();
  RecordingDialogs dialogs;
  PlanPicture picture(dialogs);
  picture.createPlan(2800, 2800);
  const TrackDef straight = render_fixtures::straightWithSleepers();
  SimpleTrackStore store;
  // A row of straights across the middle of the control's mapping.
  for (int i = 0; i < 12; ++i) store.add(&straight, float(40 * i), 300, 0);
  picture.setTracks(&store);
  picture.DrawAllTracks(false);
  TempDir dir;
  PlanToolSettings settings;
  settings.LastPath = dir.folder();
  PlanToolContext context;
  context.picture = &picture;
  context.dialogs = &dialogs;
  context.settings = &settings;

  View3DModel model(context);
  Frm3D window(model, dialogs, QString());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* gl = qobject_cast<QOpenGLWidget*>(window.view());
  ASSERT_NE(gl, nullptr);
  EXPECT_TRUE(dialogs.entries.empty());
  EXPECT_TRUE(model.picture().UseOGL);

  // From straight above, the rails cross the view; the rest is the white background.
  window.tiltBar()->setValue(359);
  window.turnBar()->setValue(0);
  QTest::keyClick(window.view(), Qt::Key_Left);  // one arrow key still moves the view
  const QImage frame = gl->grabFramebuffer();
  ASSERT_FALSE(frame.isNull());
  EXPECT_TRUE(near(frame.pixel(2, 2), 255, 255, 255));
  int ink = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) ink += qRed(frame.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(ink, 50);

  dialogs.fileAnswers = {dir.file("gl")};
  window.saveAction()->trigger();
  const QImage saved(dir.file("gl.bmp"), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), frame.size());
}

}  // namespace
