// Writes a picture of the rotate dialog over a turned selection with its handle, for the
// documentation: only when FEROLIN_SCREENSHOT_DIR names a folder (run under Xvfb by hand).

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "CommandFixture.h"
#include "editor/commands/Rotation.h"
#include "editor/ui/dialogs/frmRotate.h"
#include "render/ui/PlanWindow.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

// Skipped unless the variable names a folder. The selection is a chain ending in a turnout with a
// straight on each branch, and it is turned 30 degrees about pivot 0, which leaves one unselected
// track for contrast.
TEST(RotateDialogScreenshot, DialogOverATurnedSelection) {
  const QString dir = qEnvironmentVariable("FEROLIN_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "FEROLIN_SCREENSHOT_DIR not set";
  EditorWorld w(700);
  w.picture.settings().Mark = 2;
  const int a = w.place(Straight, 120, 220);
  const int b = w.append(a, 1, Straight);
  const int t = w.append(b, 1, Turnout);
  const int d = w.append(t, 1, Straight);
  const int e = w.append(t, 2, Straight);
  w.place(Straight, 150, 340);  // not selected
  w.select({std::int16_t(a), std::int16_t(b), std::int16_t(t), std::int16_t(d), std::int16_t(e)});
  RotateTracks(w.c, 30, 0);

  // The crop starts at (40, 100), so the painter is translated by (-40, -100). Frames and the
  // handle, which are given in picture coordinates, then land on the crop.
  QImage plan = w.picture.Gleisplan.copy(QRect(40, 100, 360, 300));
  {
    QPainter p(&plan);
    p.translate(-40, -100);
    p.setRenderHint(QPainter::Antialiasing);
    for (const SelectionFrame& f : w.picture.ActiveBorder)
      if (f.visible) {
        p.setPen(QPen(toQColor(w.picture.settings().ColorSelect), 2));
        p.drawRect(f.rect);
      }
    const RotateHandle& h = w.state.handle;
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(h.lineStart, h.lineEnd);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    p.drawEllipse(h.circle());
  }
  frmRotate dialog(w.state.editorSettings.LastMP);
  dialog.angleBox()->clear();
  QTest::keyClicks(dialog.angleBox(), QStringLiteral("30"));
  dialog.adjustSize();
  const QPixmap grabbed = dialog.grab();
  // The 360x300 crop is doubled to 720x600. The shot is 120 pixels narrower than the crop and
  // dialog side by side, so the dialog, placed 10 pixels from the right and bottom edges, overlaps
  // the plan by 130 pixels.
  const QImage big = plan.scaled(plan.size() * 2);
  QImage shot(big.width() + grabbed.width() - 120, std::max(big.height(), grabbed.height() + 40),
              QImage::Format_RGB32);
  shot.fill(QColor(200, 200, 200));
  QPainter p(&shot);
  p.drawImage(0, 0, big);
  p.drawPixmap(shot.width() - grabbed.width() - 10, shot.height() - grabbed.height() - 10, grabbed);
  p.end();
  // Fails the test if the picture cannot be written to the folder.
  ASSERT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("rotate-dialog.png"))));
}

}  // namespace
