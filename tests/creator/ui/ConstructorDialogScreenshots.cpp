// Pictures of each constructor dialog with a valid track, for the documentation: written only
// when FEROLIN_SCREENSHOT_DIR names a folder (scripts/kestrin-screenshots runs this under Xvfb).
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ConstructorDialogCases.h"
#include "WindowPicture.h"
#include "creator/ui/ConstructorDialog.h"

using namespace dialog_cases;

TEST(ConstructorDialogScreenshots, EachDialogWithAValidTrack) {
  const QString dir = qEnvironmentVariable("FEROLIN_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "FEROLIN_SCREENSHOT_DIR not set";
  QStringList done;
  for (const KindCase& c : kindCases()) {
    Window w;
    ConstructorDialogModel& model = w.add(c.kind);
    // One picture per dialog: the straight stands for both titles, the first case for each kind.
    if (c.kind == ConstructorKind::Flexible || done.contains(model.formName())) continue;
    done << model.formName();
    fill(model, c);
    ConstructorDialog dialog(model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.box(QStringLiteral("Bemerkung"))->setFocus();
    dialog.box(model.fields().front().label)->deselect();
    QTest::qWait(50);
    ASSERT_TRUE(dialog.okButton()->isEnabled()) << c.csvKind;
    const QString name = QStringLiteral("kestrin-%1.png").arg(model.formName().mid(3).toLower());
    ASSERT_TRUE(saveWindowPicture(dialog, dir, name));
  }
  EXPECT_EQ(done.size(), 9);
}
