// Script commands for a plan's size and the visible part: plansize W H (cm, as the dialog), view,
// and the dump's PlanSize; placing beyond the right or bottom edge grows the plan.
#include "EditorFixture.h"
#include "editor/ScriptRunner.h"

using namespace editor_fixtures;

TEST(LargePlanScript, PlanSizeViewAndDump) {
  TempDir dir;
  writeLibraries(dir);
  const BatchResult r = runScriptText(QStringLiteral("library Test\nchoose 1\nclick 100 100\ndump\n"
                                                     "plansize 1500 800\nview\ndump\n"),
                                      dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QList<QByteArray> lines = r.out.split('\n');
  QList<QByteArray> dumps, views;
  for (const QByteArray& l : lines) {
    if (l.startsWith('{')) dumps << l;
    if (l.startsWith("VIEW")) views << l;
  }
  ASSERT_EQ(dumps.size(), 2);
  EXPECT_FALSE(dumps[0].contains("PlanSize"));  // a plan of 7 m says nothing
  EXPECT_TRUE(dumps[1].contains("\"PlanSize\":[6000,3200]")) << dumps[1].toStdString();
  // The window's visible part at standard size, cut to the plan.
  ASSERT_EQ(views.size(), 1);
  EXPECT_EQ(views[0], "VIEW 0 0 1000 700 1.0000");
}

TEST(LargePlanScript, PlacingBeyondTheEdgeGrowsThePlanAndRangesFollowTheLargestPlan) {
  TempDir dir;
  writeLibraries(dir);
  BatchResult r = runScriptText(QStringLiteral("library Test\nchoose 1\nclick 12000 3000\ndump\n"), dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_TRUE(r.out.contains("\"PlanSize\":[12800,3600]") || r.out.contains("\"PlanSize\":[12400,3600]"))
      << r.out.toStdString();

  struct Bad {
    const char* line;
    const char* error;
  } bad[] = {{"plansize 699 700", "Zeile 2: "},
             {"plansize 700 10001", "Zeile 2: "},
             {"plansize 700", "Zeile 2: "},
             {"plansize 7,5 800", "Zeile 2: "},
             {"view 1", "Zeile 2: "}};
  for (const Bad& b : bad) {
    r = runScriptText(QStringLiteral("library Test\n") + QString::fromLatin1(b.line) + QStringLiteral("\ndump\n"), dir.path());
    EXPECT_EQ(r.exitCode, 1) << b.line;
    EXPECT_TRUE(r.error.startsWith(QString::fromLatin1(b.error))) << b.line << " -> " << qPrintable(r.error);
  }
  r = runScriptText(QStringLiteral("library Test\nplansize 10000 700\ndump\n"), dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_TRUE(r.out.contains("\"PlanSize\":[40000,2800]")) << r.out.toStdString();
}
