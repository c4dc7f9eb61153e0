// What the plan's long steps show, seen through a script: the progress lines while a big plan
// loads, and the busy pointer and progress window reaching the window that shows the plan.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "EditorFixture.h"
#include "base/ProgressModel.h"
#include "editor/PlanWorkspace.h"
#include "support/RecordingDialogs.h"

using namespace editor_fixtures;

namespace {

// Saves a plan of `count` straights of library "Test" as `name` in `dir`, laid in rows.
void writeBigPlan(const TempDir& dir, const QString& name, int count) {
  // A session opened on `dir` supplies the plan that is filled and saved here; no script lines are
  // run through it.
  ScriptSession s(dir.path());
  Plan& plan = s.plan();
  for (int i = 0; i < count; ++i) {
    // AddTrack gives the new track's index, or a negative number when the track could not be
    // added; the streamed `i` names the track that failed.
    const int t = plan.AddTrack(0, 1);
    ASSERT_GE(t, 0) << i;
    // Tracks are laid 100 to a row, 25 units apart from (20, 20): for example, i = 250 gives
    // column 50 and row 2, so x = 20 + 50 * 25 = 1270 and y = 20 + 2 * 25 = 70.
    plan.Tracks[std::size_t(t)].PosX = float(20 + (i % 100) * 25);
    plan.Tracks[std::size_t(t)].PosY = float(20 + (i / 100) * 25);
  }
  ASSERT_TRUE(plan.SaveFile(dir.path() + QLatin1Char('/') + name));
}

// Keeps only the lines that begin with "PROGRESS ", in the order printed, and drops all other
// script output.
QStringList progressLines(const QString& out) {
  QStringList lines;
  for (const QString& l : out.split(QLatin1Char('\n')))
    if (l.startsWith(QStringLiteral("PROGRESS "))) lines << l;
  return lines;
}

TEST(ProgressScript, LoadingATenThousandTrackPlanPrintsItsProgress) {
  TempDir dir;
  writeLibraries(dir);
  // With 10000 tracks the progress runs from 0 to 9999, the index of the last track, as the
  // expected lines below show.
  writeBigPlan(dir, QStringLiteral("gross.glp"), 10000);
  const QString path = dir.path() + QStringLiteral("/gross.glp");
  // "state" runs after "load", so its "Trackanzahl=" line can be checked against where the
  // progress lines fall in the output.
  const BatchResult r = runScriptText(QStringLiteral("load ") + path + QStringLiteral("\nstate\n"), dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QStringLiteral("Trackanzahl=10000 "))) << qPrintable(out.left(2000));

  const QStringList lines = progressLines(out);
  // Four is the least that makes lines[1] and lines[size - 2] distinct lines: shown, new text, one
  // step, hidden.
  ASSERT_GE(lines.size(), 4) << qPrintable(out.left(2000));
  const QString caption = QStringLiteral("PROGRESS Gleisplan wird geladen...\t");
  // The window opens at 0 with the caption and the file-reading text, separated by a tab.
  EXPECT_EQ(lines.first(), caption + QStringLiteral("Datei ") + path + QStringLiteral(" wird eingelesen...\t0/9999"));
  // The caption stays the same; only the text changes to the plan-loading phase, still at 0.
  EXPECT_EQ(lines[1], caption + QStringLiteral("Gleisplan ") + path + QStringLiteral(" wird geladen...\t0/9999"));
  EXPECT_EQ(lines.last(), QStringLiteral("PROGRESS hidden"));
  // The line just before "hidden" has reached the maximum.
  EXPECT_EQ(lines[lines.size() - 2], caption + QStringLiteral("Gleisplan ") + path + QStringLiteral(" wird geladen...\t9999/9999"));
  // One line per whole percent in between, each further than the last.
  static const QRegularExpression value(QStringLiteral("\t(\\d+)/9999$"));
  // `last` starts at 0 (0 %), so the first line checked must stand at exactly 1 %.
  int last = 0;
  for (int i = 2; i < lines.size() - 1; ++i) {
    const QRegularExpressionMatch m = value.match(lines[i]);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(lines[i]);
    const int v = m.captured(1).toInt();
    // Integer percent of 9999 must rise by exactly one per line. For example, after 0, v = 100
    // gives 10000 / 9999 = 1 and passes, while v = 99 gives 9900 / 9999 = 0 and fails.
    EXPECT_EQ(v * 100 / 9999, last * 100 / 9999 + 1) << qPrintable(lines[i]);
    last = v;
  }
  EXPECT_EQ(lines.size(), 103);  // shown, new text, 1 % .. 100 %, hidden
  // The window is hidden before the next script command prints its state.
  EXPECT_LT(out.indexOf(QStringLiteral("PROGRESS hidden")), out.indexOf(QStringLiteral("Trackanzahl=")));
}

// Neither a file that is not a plan nor a file that does not exist opens the progress window, and
// neither failure stops the script.
TEST(ProgressScript, AFileThatCannotBeReadShowsNoProgress) {
  TempDir dir;
  writeLibraries(dir);
  dir.write(QStringLiteral("kaputt.glp"), QByteArray("kein Gleisplan"));
  const BatchResult r = runScriptText(QStringLiteral("load ") + dir.path() + QStringLiteral("/kaputt.glp\n"
                                                                                          "load fehlt.glp\n"),
                                      dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_TRUE(progressLines(QString::fromUtf8(r.out)).isEmpty()) << r.out.constData();
}

// The view that shows the picture hears of the busy pointer and of pending events.
struct RecordingHost : PlanViewHost {
  QStringList log;
  int depth = 0;
  bool progressShownWhileBusy = false;
  int eventsWhileShown = 0;
  // Both overrides dereference this without a check, so it must be set before the host is
  // attached.
  ProgressModel* progress = nullptr;
  void setBusy(bool busy) override {
    // The plan's redraw under the loading's own hourglass.
    if (busy && depth > 0 && progress->isShown()) progressShownWhileBusy = true;
    // The depth returns to 0 only when every busy call has been matched by an idle call; the test
    // checks this after loading.
    depth += busy ? 1 : -1;
    log << (busy ? QStringLiteral("busy") : QStringLiteral("idle"));
  }
  void processEvents() override {
    // Counts only the event pumps that happen while the progress window shows.
    if (progress->isShown()) ++eventsWhileShown;
  }
};

TEST(ProgressScript, LoadingAndRepairShowTheBusyPointerAndTheProgressOnTheWorkspace) {
  TempDir dir;
  writeLibraries(dir);
  writeBigPlan(dir, QStringLiteral("plan.glp"), 30);
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.path() + QLatin1Char('/');
  // The libraries come from the files written into `dir`, with BiblioPath given with a trailing
  // separator.
  libs.LoadAllBiblios();
  PlanWorkspace workspace(libs, dialogs);
  RecordingHost host;
  // Set before setHost, so the first callback already finds the progress model.
  host.progress = &workspace.progress();
  workspace.picture().setHost(&host);
  workspace.drawPlanAfresh();
  // The first drawing goes through the host too; clearing the log makes its first entry come from
  // LoadFile.
  host.log.clear();

  ASSERT_TRUE(workspace.plan().LoadFile(dir.path() + QStringLiteral("/plan.glp")));
  EXPECT_EQ(host.depth, 0) << qPrintable(host.log.join(QLatin1Char(' ')));
  EXPECT_EQ(host.log.first(), QStringLiteral("busy"));
  EXPECT_TRUE(host.progressShownWhileBusy) << "the redraw runs under the shown window and the hourglass";
  EXPECT_FALSE(workspace.progress().isShown());
  EXPECT_EQ(workspace.progress().caption(), QStringLiteral("Gleisplan wird geladen..."));
  // 30 tracks end at 29, just as 10000 tracks end at 9999.
  EXPECT_EQ(workspace.progress().value(), 29);

  host.log.clear();
  host.eventsWhileShown = 0;
  workspace.plan().RepairFile();
  // 30 tracks pumped after every tenth track give 30 / 10 = 3 calls.
  EXPECT_EQ(host.eventsWhileShown, 3) << "after every tenth track";
  EXPECT_EQ(workspace.progress().caption(), QStringLiteral("Gleisplan reparieren"));
  EXPECT_EQ(workspace.progress().value(), workspace.progress().maximum());
  EXPECT_FALSE(workspace.progress().isShown());
  // `host` was declared after `workspace` and is destroyed before it, so the picture must not keep
  // pointing at it.
  workspace.picture().setHost(nullptr);
}

}  // namespace
