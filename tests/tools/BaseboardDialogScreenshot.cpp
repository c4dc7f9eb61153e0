// Writes a picture of the baseboard dialog for the documentation: only when FEROLIN_SCREENSHOT_DIR
// names a folder (run under Xvfb by hand).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "tools/ToolFixture.h"
#include "tools/ui/frmGrundplatte.h"

namespace {

TEST(BaseboardDialogScreenshot, UFormWithItsLengths) {
  const QString dir = qEnvironmentVariable("FEROLIN_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "FEROLIN_SCREENSHOT_DIR not set";
  toolfixtures::ToolPlan t;
  const Grundplatte board = toolfixtures::board(5, 200, 300, 60, 80, 120, 150);
  t.plan.Platte = board;
  BaseboardDialogModel model(board);
  frmGrundplatte dialog(model, t.context);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.field(3)->setFocus();
  dialog.field(3)->selectAll();
  QTest::keyClicks(dialog.field(3), QStringLiteral("92.5"));
  QTest::qWait(50);
  ASSERT_TRUE(dialog.grab().save(QDir(dir).filePath(QStringLiteral("baseboard-dialog.png"))));
}

}  // namespace
