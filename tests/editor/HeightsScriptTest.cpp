// Setting and levelling heights through the editor's commands and their script lines.

#include "EditorFixture.h"
#include "base/UserDialogs.h"
#include "editor/ScriptRunner.h"
#include "editor/commands/Heights.h"
#include "plan/PlanHeights.h"

using namespace editor_fixtures;

namespace {

// Three straights of 10 cm laid end to end from (100, 100).
const QString kChain = QStringLiteral("library Test\nchoose 1\nclick 100 100\narrow 1\narrow 1\n");

}  // namespace

TEST(HeightsScript, HeightAndGradeLevelAChainAndLeaveTheRestAlone) {
  TempDir dir;
  writeLibraries(dir);
  const BatchResult r =
      runScriptText(kChain + QStringLiteral("height 2 1 12\ngrade 0 0 2 1\ndump\nmenu\n"), dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  // 4 mm per 10 cm piece; the joined points share theirs.
  EXPECT_EQ(out.count(QStringLiteral("\"Hoehe\":0}")), 1) << qPrintable(out);
  EXPECT_EQ(out.count(QStringLiteral("\"Hoehe\":4}")), 2);
  EXPECT_EQ(out.count(QStringLiteral("\"Hoehe\":8}")), 2);
  EXPECT_EQ(out.count(QStringLiteral("\"Hoehe\":12}")), 1);
  // The undo list cannot take a height back: it was emptied rather than undo the last append.
  EXPECT_TRUE(out.contains(QStringLiteral("undo=Rückgängig: Nicht möglich")));
}

TEST(HeightsScript, WrongPointsAndHeightsStopTheScriptAndNoPathIsTold) {
  TempDir dir;
  writeLibraries(dir);
  for (const char* line : {"height 3 0 5", "height 0 2 5", "height 0 0 10000.5", "height 0 0 x", "height 0 0",
                           "grade 0 0 2", "grade 0 0 5 1"}) {
    const BatchResult r = runScriptText(kChain + QString::fromLatin1(line) + QLatin1Char('\n'), dir.path());
    EXPECT_EQ(r.exitCode, 1) << line;
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Zeile 6"))) << line << ": " << qPrintable(r.error);
  }
  // A track of its own: no joined path leads there.
  const BatchResult r = runScriptText(kChain + QStringLiteral("key Escape\nchoose 1\nclick 100 600\ngrade 0 0 3 1\n"), dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_TRUE(QString::fromUtf8(r.out).contains(
      QStringLiteral("MESSAGE Ferolin: Zwischen den Punkten gibt es keinen Weg über verbundene Gleise.")));
}

using HeightsEditorTest = EditorTest;

TEST_F(HeightsEditorTest, ATrackAppendedAtARaisedEndIsLaidLevelAndTheChangeIsAChange) {
  const int first = place(1, QPointF(100, 100));
  editor().runCommand([&](CommandContext& c) { EXPECT_TRUE(editcmd::SetHeight(c, first, 1, 25)); });
  EXPECT_TRUE(plan().ChangeSinceLastSave);
  editor().runCommand([&](CommandContext& c) { EXPECT_FALSE(editcmd::SetHeight(c, first, 1, 20000)); });
  EXPECT_EQ(track(first).MPoints[1].Height, 25);
  ASSERT_TRUE(plan().Arrows[1].Visible);
  editor().bauen_MouseUp(1, kLeftButton, 0);
  const int next = editor().Trackanzahl() - 1;
  ASSERT_TRUE(track(next).MPoints[0].Connect);
  EXPECT_EQ(track(next).MPoints[0].Height, 25);
  EXPECT_EQ(track(next).MPoints[1].Height, 25);
  EXPECT_TRUE(editor().invariantFault().isEmpty());
}
