// The 3D window as the user drives it (keys, bars, buttons, Save, closing) on the off-screen
// platform, with and without a usable GL context, and its script side.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <cerrno>

#include "View3DFixtures.h"
#include "base/AtomicWrite.h"
#include "render/ImageExport.h"
#include "app/PlanTools.h"
#include "render/PlanPicture.h"
#include "support/RecordingDialogs.h"
#include "view3d/View3DTool.h"
#include "view3d/ui/Frm3D.h"

namespace {

using view3d_fixtures::near;

// A plan picture with one straight, and the context a tool gets.
struct Fixture {
  RecordingDialogs dialogs;
  PlanPicture picture{dialogs};
  TrackDef straight = render_fixtures::straightWithSleepers();
  SimpleTrackStore store;
  PlanToolSettings settings;
  PlanToolContext context;
  TempDir dir;
  Fixture() {
    picture.createPlan(2800, 2800);
    store.add(&straight, 1000, 1000, 0);
    picture.setTracks(&store);
    picture.DrawAllTracks(false);
    settings.LastPath = dir.folder();
    context.picture = &picture;
    context.dialogs = &dialogs;
    context.settings = &settings;
  }
};

// The window over a fixture, shown; `failure` as the context probe would report it.
struct Shown {
  View3DModel model;
  Frm3D window;
  Shown(Fixture& f, const QString& failure = QString()) : model(f.context), window(model, f.dialogs, failure) {
    window.show();
  }
};

TEST(View3DWindow, KeysBarsButtonsAndClosing) {
  SKIP_WITHOUT_GL();
  Fixture f;
  Shown shown(f);
  View3DModel& model = shown.model;
  Frm3D& window = shown.window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const OGLPicture& p = model.picture();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("3D Ansicht"));
  EXPECT_EQ(p.lines().size(), 7u);
  EXPECT_EQ(p.cachedSize(), window.view()->size());  // mapped after the layout placed the control
  EXPECT_TRUE(window.gpAction()->isChecked());
  EXPECT_EQ(p.RotX, 300);
  EXPECT_EQ(p.RotZ, -60);
  EXPECT_EQ(p.Zoom, 1);

  // Arrow keys move the view; the toolbar's keys count as the view's.
  QTest::keyClick(window.view(), Qt::Key_Up);
  EXPECT_FLOAT_EQ(p.TX, -0.1f);
  QTest::keyClick(window.view(), Qt::Key_Right);
  QTest::keyClick(window.view(), Qt::Key_Right);
  EXPECT_FLOAT_EQ(p.TY, 0.2f);
  QTest::keyClick(window.view(), Qt::Key_Down);
  QTest::keyClick(window.view(), Qt::Key_Left);
  QTest::keyClick(window.view(), Qt::Key_A);
  QTest::keyClick(window.view(), Qt::Key_Escape);
  EXPECT_NEAR(p.TX, 0, 1e-6);
  EXPECT_NEAR(p.TY, 0.1, 1e-6);
  EXPECT_TRUE(window.isVisible());

  // An arrow of the tilt bar steps by 1, its track by 10.
  window.tiltBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(p.RotX, 301);
  window.tiltBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(p.RotX, 311);
  window.turnBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(p.RotZ, -30);
  window.distanceBar()->setValue(300);
  EXPECT_FLOAT_EQ(p.Zoom, 2.5f);
  EXPECT_EQ(window.tiltBar()->focusPolicy(), Qt::NoFocus);

  // "Print" only redraws; "GP" switches the slab; closing stores it.
  window.printAction()->trigger();
  EXPECT_FLOAT_EQ(p.Zoom, 2.5f);
  window.gpAction()->trigger();
  EXPECT_FALSE(p.ShowGP);
  model.close();
  EXPECT_FALSE(f.settings.ShowGP);
}

TEST(View3DWindow, SaveWritesTheFrameAsBitmapWithTheEndingRule) {
  SKIP_WITHOUT_GL();
  Fixture f;
  Shown shown(f);
  Frm3D& window = shown.window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  struct Case {
    QString answer;
    QString written;  // empty: nothing
  };
  for (const Case& c : {Case{"view", "view.bmp"}, Case{"b.bmp", "b.bmp"}, Case{"c.BMP", "c.BMP.bmp"}, Case{"", ""}}) {
    f.dialogs.clear();
    f.dialogs.fileAnswers = {c.answer.isEmpty() ? QString() : f.dir.file(c.answer)};
    window.saveAction()->trigger();
    ASSERT_EQ(f.dialogs.entries.size(), 1u);
    EXPECT_EQ(f.dialogs.entries[0].kind, QStringLiteral("save"));
    EXPECT_EQ(f.dialogs.entries[0].title, QStringLiteral("Ansicht speichern ..."));
    if (c.written.isEmpty()) continue;
    const QImage saved(f.dir.file(c.written), "BMP");
    ASSERT_FALSE(saved.isNull()) << qPrintable(c.written);
    EXPECT_EQ(saved.size(), window.view()->size() * window.devicePixelRatio());
    EXPECT_TRUE(near(saved.pixel(0, 0), 255, 255, 255));
  }
  EXPECT_EQ(QDir(f.dir.path()).entryList({"*.bmp", "*.BMP"}).size(), 3);
}

TEST(View3DWindow, WithoutAContextOneMessageAndTheWindowStaysUsable) {
  Fixture f;
  Shown shown(f, QStringLiteral("Can't Create A GL Rendering Context."));
  View3DModel& model = shown.model;
  Frm3D& window = shown.window;
  ASSERT_EQ(f.dialogs.entries.size(), 1u);
  EXPECT_EQ(f.dialogs.entries[0].icon, MessageIcon::Warning);
  EXPECT_EQ(f.dialogs.entries[0].title, QStringLiteral("ERROR"));
  EXPECT_EQ(f.dialogs.entries[0].text, QStringLiteral("Can't Create A GL Rendering Context."));
  EXPECT_FALSE(model.picture().UseOGL);
  EXPECT_EQ(qobject_cast<QOpenGLWidget*>(window.view()), nullptr);

  QTest::keyClick(window.view(), Qt::Key_Up);
  EXPECT_FLOAT_EQ(model.picture().TX, -0.1f);
  window.tiltBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(model.picture().RotX, 299);
  window.gpAction()->trigger();
  f.dialogs.fileAnswers = {f.dir.file("empty")};
  window.saveAction()->trigger();
  const QImage saved(f.dir.file("empty.bmp"), "BMP");
  ASSERT_FALSE(saved.isNull());
  EXPECT_TRUE(near(saved.pixel(saved.width() / 2, saved.height() / 2), 255, 255, 255));
  EXPECT_EQ(window.view()->grab().toImage().pixel(5, 5), qRgb(255, 255, 255));
  model.close();
  EXPECT_FALSE(f.settings.ShowGP);
  EXPECT_EQ(f.dialogs.entries.size(), 2u);  // the message once, then the save choice

  // The next opening starts with the baseboard off and the button released, the bars as at first.
  Shown again(f, QStringLiteral("Can't Create A GL Rendering Context."));
  EXPECT_FALSE(again.window.gpAction()->isChecked());
  EXPECT_FALSE(again.model.picture().ShowGP);
  EXPECT_EQ(again.model.picture().RotX, 300);
  EXPECT_EQ(again.model.picture().TX, 0);
}

// A drag turns (sideways, going round) and tilts (up and down, up to the bar's ends) by half a
// degree per pixel; the wheel brings the view nearer within the distance bar's range.
TEST(View3DModel, DragTurnsAndTiltsTheWheelChangesTheDistance) {
  Fixture f;
  View3DModel model(f.context);
  model.open({600, 400});
  struct Step {
    int dx, dy, wheel;
    int tilt, turn, distance;
  };
  const Step steps[] = {
      {20, -10, 0, 295, -50, 0},
      {1, 1, 0, 295, -50, 0},    // half a degree each: not yet a whole one
      {1, 1, 0, 296, -49, 0},    // now it is
      {700, 0, 0, 296, -59, 0},  // 350 degrees on: round past 270 to -90 and on
      {0, 400, 0, 359, -59, 0},  // the tilt bar's end
      {0, -400, 0, 270, -59, 0},
      {0, 0, 3, 270, -59, -120},  // away from the user: nearer
      {0, 0, 5, 270, -59, -160},  // the bar's end
      {0, 0, -10, 270, -59, 240},
  };
  for (const Step& s : steps) {
    if (s.wheel != 0)
      model.wheel(s.wheel);
    else
      model.drag(s.dx, s.dy);
    EXPECT_EQ(model.tilt(), s.tilt) << s.dx << "," << s.dy << "," << s.wheel;
    EXPECT_EQ(model.turn(), s.turn) << s.dx << "," << s.dy << "," << s.wheel;
    EXPECT_EQ(model.distance(), s.distance) << s.dx << "," << s.dy << "," << s.wheel;
    EXPECT_EQ(model.picture().RotX, float(s.tilt));
    EXPECT_EQ(model.picture().RotZ, float(s.turn));
    EXPECT_FLOAT_EQ(model.picture().Zoom, 1 + s.distance / 200.0f);
  }
}

// The mouse over the window's view: a drag with the left button turns and tilts, the wheel
// changes the distance, and the bars follow.
TEST(View3DWindow, MouseDragAndWheelMoveTheBars) {
  Fixture f;
  Shown shown(f, QStringLiteral("kein GL"));  // the background is enough here
  Frm3D& window = shown.window;
  QWidget* view = window.view();
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
  QMouseEvent move(QEvent::MouseMove, QPointF(140, 120), view->mapToGlobal(QPointF(140, 120)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(140, 120));
  EXPECT_EQ(window.turnBar()->value(), -40);
  EXPECT_EQ(window.tiltBar()->value(), 310);
  EXPECT_EQ(shown.model.picture().RotZ, -40);
  // A move without the button held changes nothing.
  QMouseEvent hover(QEvent::MouseMove, QPointF(300, 300), view->mapToGlobal(QPointF(300, 300)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &hover);
  EXPECT_EQ(window.turnBar()->value(), -40);
  QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_EQ(window.distanceBar()->value(), -80);
  EXPECT_FLOAT_EQ(shown.model.picture().Zoom, 0.6f);
}

// The script's side of the window, through the tools' script table as `ferolin --script` joins it.
BatchResult runScript(const QString& text) {
  ScriptCommandTable joined;
  EXPECT_EQ(joinScriptTables({editorScriptCommands(), planToolScriptCommands()}, joined), QString());
  return runScriptText(text, QString(), joined);
}

TEST(View3DScript, WindowLinesUntilClose) {
  SKIP_WITHOUT_GL();
  TempDir dir;
  const BatchResult r = runScript(QStringLiteral("view3d\nview3d key Up\nview3d key Left\nview3d gp off\n"
                                                 "answerfile %1\nview3d save\nview3d close\n")
                                      .arg(dir.file("shot")));
  EXPECT_EQ(r.error, QString());
  EXPECT_EQ(r.exitCode, 0);
  const QList<QByteArray> lines = r.out.split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], QByteArray("DIALOG 3D Ansicht"));
  EXPECT_TRUE(lines[1].startsWith("FILE\tsave\tAnsicht speichern ...\tBitmap Dateien (*.bmp)\t")) << lines[1].constData();
  const QImage shot(dir.file("shot.bmp"), "BMP");
  ASSERT_EQ(shot.size(), QSize(800, 600));
  EXPECT_TRUE(near(shot.pixel(0, 0), 255, 255, 255));
}

TEST(View3DScript, DragAndWheelPrintTheBars) {
  const BatchResult r = runScript(QStringLiteral("view3d\nview3d drag 20 -10\nview3d wheel 3\nview3d close\n"));
  EXPECT_EQ(r.error, QString());
  EXPECT_TRUE(r.out.contains("BARS tilt=295 turn=-50 distance=0\nBARS tilt=295 turn=-50 distance=-120\n"))
      << r.out.constData();
}

// A picture that cannot be saved says why, as the plan's export does.
TEST(View3DScript, ASaveThatFailsNamesTheReason) {
  SKIP_WITHOUT_GL();
  TempDir dir;
  const BatchResult r = runScript(
      QStringLiteral("view3d\nanswerfile %1\nview3d save\nview3d close\n").arg(dir.file("nicht/da/shot")));
  EXPECT_TRUE(QString::fromUtf8(r.out).contains(export_texts::kBitmapFailed + ' ' + writeErrorText(ENOENT)))
      << r.out.constData();
  EXPECT_FALSE(QFile::exists(dir.file("nicht/da/shot.bmp")));
}

TEST(View3DScript, LinesThatAreNotTheWindowsFail) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case& c : {Case{"view3d key Up\n", "Zeile 1: Die 3D Ansicht ist nicht offen: view3d key Up"},
                        Case{"view3d\nview3d key Middle\n", "Zeile 2: Taste Up, Down, Left oder Right erwartet: Middle"},
                        Case{"view3d\nview3d gp maybe\n", "Zeile 2: Aufruf: view3d key Up|Down|Left|Right | view3d drag "
                                                         "DX DY | view3d wheel N | view3d gp on|off | view3d save | "
                                                         "view3d close"},
                        Case{"view3d\nview3d drag 1\n", "Zeile 2: Aufruf: view3d key Up|Down|Left|Right | view3d drag "
                                                         "DX DY | view3d wheel N | view3d gp on|off | view3d save | "
                                                         "view3d close"}}) {
    const BatchResult r = runScript(QString::fromUtf8(c.script));
    EXPECT_EQ(r.error, QString::fromUtf8(c.error));
    EXPECT_EQ(r.exitCode, 1);
  }
}

// A script without a display: the message once, and the window goes on (its Save writes the
// background).
TEST(View3DScript, WithoutADisplayTheMessageAndTheWindowGoesOn) {
  TempDir dir;
  dir.write("s.txt", QStringLiteral("view3d\nview3d key Down\nanswerfile %1\nview3d save\nview3d close\n")
                         .arg(dir.file("plain"))
                         .toUtf8());
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file("config"));
  env.remove(QStringLiteral("DISPLAY"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FEROLIN_STAGE_DIR "/ferolin"), {QStringLiteral("--script"), dir.file("s.txt")});
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
  const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QByteArray("MESSAGE ERROR: Can't Create A GL Rendering Context."));
  EXPECT_EQ(lines[1], QByteArray("DIALOG 3D Ansicht"));
  const QImage plain(dir.file("plain.bmp"), "BMP");
  ASSERT_EQ(plain.size(), QSize(800, 600));
  EXPECT_TRUE(near(plain.pixel(400, 300), 255, 255, 255));
}

}  // namespace
