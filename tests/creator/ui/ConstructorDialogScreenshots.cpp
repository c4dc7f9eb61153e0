// Pictures of each constructor dialog with a valid track, for the documentation: written only
// when FEROLIN_SCREENSHOT_DIR names a folder (scripts/kestrin-screenshots runs this under Xvfb).
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "ConstructorDialogCases.h"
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
    // The window without a window manager has no frame: its title goes above the picture.
    const QPixmap grabbed = dialog.grab();
    const int bar = 26;
    QImage shot(grabbed.width(), grabbed.height() + bar, QImage::Format_RGB32);
    shot.fill(QColor(60, 80, 110));
    QPainter p(&shot);
    p.drawPixmap(0, bar, grabbed);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(8, 0, shot.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, dialog.windowTitle());
    p.end();
    ASSERT_TRUE(shot.save(QDir(dir).filePath(name)));
  }
  EXPECT_EQ(done.size(), 9);
}
