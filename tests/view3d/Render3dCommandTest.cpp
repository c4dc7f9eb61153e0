// `ferolin --render3d` run as a program: the frame it writes, its JSON line, its exit codes, and
// what it says when no GL context can be made (no DISPLAY on the off-screen platform).

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "View3DFixtures.h"

namespace {

using view3d_fixtures::near;

// exitCode stays -1, and out and err stay empty, when the program does not finish in time.
struct ProgramRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs the staged program with `--render3d` before the given arguments on Qt's offscreen platform;
// XDG_CONFIG_HOME points into the test folder so the run reads and writes its settings there, and
// the folder is the working directory so relative output names such as "on.png" land in it.
ProgramRun ferolin(const QStringList& args, const QString& folder, bool withDisplay = true) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
  if (!withDisplay) env.remove(QStringLiteral("DISPLAY"));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  p.start(QStringLiteral(FEROLIN_STAGE_DIR "/ferolin"), QStringList{QStringLiteral("--render3d")} + args);
  ProgramRun r;
  // Waits at most 120000 ms, i.e. two minutes.
  if (!p.waitForFinished(120000)) return r;
  r.exitCode = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// Renders the same plan with `--gp on` and `--gp off` and compares the slab colour in both frames.
TEST(Render3dCommand, WritesTheFrameOfTheWindowsScene) {
  SKIP_WITHOUT_GL();
  TempDir dir;
  const QString plan = view3d_fixtures::writeBaseboardPlan(dir);
  // From straight above at distance 0 the plate covers the middle of the top left quarter.
  const QStringList view = {"--library-dir", dir.file("bib"), "--size", "400x300", "--tilt", "359", "--turn", "0"};
  const ProgramRun on = ferolin(QStringList{plan, "on.png"} + view + QStringList{"--gp", "on"}, dir.path());
  ASSERT_EQ(on.exitCode, 0) << on.err.constData();
  // Seven lines of the open straight, four of the tunnel one (no sleepers in a tunnel).
  EXPECT_EQ(on.out, QByteArray("{\"lines\":11,\"width\":400,\"height\":300}\n"));
  const QImage withBoard(dir.file("on.png"));
  ASSERT_EQ(withBoard.size(), QSize(400, 300));
  // The first frame is named .png and this one .bmp: both names are accepted, while "x.jpg" and
  // "x.PNG" are refused below.
  const ProgramRun off = ferolin(QStringList{plan, "off.bmp"} + view + QStringList{"--gp", "off"}, dir.path());
  ASSERT_EQ(off.exitCode, 0) << off.err.constData();
  const QImage without(dir.file("off.bmp"));
  ASSERT_EQ(without.size(), QSize(400, 300));
  int slab = 0, slabWithout = 0;
  // Every third pixel in each direction: 134 columns (0 to 399) by 100 rows (0 to 297), 13400
  // samples per frame.
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 400; x += 3) {
      slab += near(withBoard.pixel(x, y), 170, 150, 130) ? 1 : 0;
      slabWithout += near(without.pixel(x, y), 170, 150, 130) ? 1 : 0;
    }
  EXPECT_GT(slab, 1000);
  EXPECT_EQ(slabWithout, 0);
  // Without the board the corner shows the white background.
  EXPECT_TRUE(near(without.pixel(399, 299), 255, 255, 255));
}

// These runs end at the command line, before any GL is needed, so no skip guard is used; tilt 359
// is accepted in the test above, while 269, 360 and 300.5 are refused here.
TEST(Render3dCommand, RefusesWrongCommandLinesWithTwo) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const QList<QStringList> wrong = {
      {plan},
      {plan, "x.jpg"},
      {plan, "x.PNG"},
      {plan, "x.png", "--size", "15x100"},
      {plan, "x.png", "--size", "100x4097"},
      {plan, "x.png", "--size", "100"},
      {plan, "x.png", "--tilt", "269"},
      {plan, "x.png", "--tilt", "360"},
      {plan, "x.png", "--tilt", "300.5"},
      {plan, "x.png", "--turn", "-91"},
      {plan, "x.png", "--turn", "271"},
      {plan, "x.png", "--distance", "-161"},
      {plan, "x.png", "--distance", "1601"},
      {plan, "x.png", "--gp", "yes"},
      {plan, "x.png", "--zoom", "2"},
  };
  // Each wrong line must give exit code 2 and print nothing on standard output.
  for (const QStringList& args : wrong) {
    const ProgramRun r = ferolin(args, dir.path());
    EXPECT_EQ(r.exitCode, 2) << qPrintable(args.join(' '));
    EXPECT_TRUE(r.out.isEmpty()) << qPrintable(args.join(' '));
  }
  // No refused run leaves an output file behind.
  EXPECT_FALSE(QFileInfo::exists(dir.file("x.png")));
}

// A plan file that does not exist, and an output in a folder that does not exist, both give exit
// code 1; the second also prints nothing on standard output and writes a message to standard
// error.
TEST(Render3dCommand, MissingPlanOrUnwritableOutputGiveOne) {
  SKIP_WITHOUT_GL();
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  EXPECT_EQ(ferolin({dir.file("none.glp"), "x.png"}, dir.path()).exitCode, 1);
  const ProgramRun r = ferolin({plan, dir.file("no/such/folder/x.png"), "--library-dir", dir.file("bib")}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_FALSE(r.err.isEmpty());
}

TEST(Render3dCommand, DamagedPlanIsDrawnAndGivesTwo) {
  SKIP_WITHOUT_GL();
  TempDir dir;
  const QByteArray whole = dir.read(render_fixtures::writeTwoTrackPlan(dir));
  // The plan is cut short by its last 30 bytes.
  const QString plan = dir.write("cut.glp", whole.left(whole.size() - 30));
  const ProgramRun r = ferolin({plan, "cut.bmp", "--library-dir", dir.file("bib")}, dir.path());
  // The cut plan is still drawn at the default 800 x 600 and its JSON line is printed, but the run
  // ends with code 2 and an error line.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.startsWith("ERROR(7): ")) << r.err.constData();
  EXPECT_TRUE(r.out.startsWith("{\"lines\":"));
  EXPECT_EQ(QImage(dir.file("cut.bmp")).size(), QSize(800, 600));
}

TEST(Render3dCommand, NoContextWithoutADisplayGivesThreeAndTheMessage) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  // `withDisplay` false removes DISPLAY, so no GL context can be made.
  const ProgramRun r = ferolin({plan, "x.png", "--library-dir", dir.file("bib")}, dir.path(), false);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err.trimmed(), QByteArray("Can't Create A GL Rendering Context."));
  EXPECT_TRUE(r.out.isEmpty());
  // The run stops before any frame is written.
  EXPECT_FALSE(QFileInfo::exists(dir.file("x.png")));
}

}  // namespace
