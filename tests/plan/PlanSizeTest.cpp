// A plan's size: it follows its tracks (box plus 50 cm, whole metres, 7 m to 100 m), a size set
// larger than the tracks need is kept in section 3 of the extension container, and a plan of
// 7 m × 7 m is saved as before.
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "plan/PlanExtensions.h"
#include "plan/PlanFile.h"
#include "plan/PlanSize.h"
#include "support/TempDir.h"

using namespace planfixtures;

TEST(PlanSize, TheTracksFarEdgePlusHalfAMetreRoundedUpToWholeMetres) {
  // The straight of 10 cm reaches 40 plan units right of its position (plus the rails' width).
  struct Case {
    const char* name;
    float x, y;
    QSize size;
  } cases[] = {
      {"inside 7 m", 2500, 100, {2800, 2800}},
      {"just beyond 7 m right", 2600, 100, {3200, 2800}},
      {"far down", 100, 9100, {2800, 9600}},
      {"both ways", 12000, 5100, {12400, 5600}},
      {"at the farthest place", 39900, 39900, {40000, 40000}},
  };
  for (const Case& c : cases) {
    MemoryPlan p;
    p.place(Straight, c.x, c.y, 0);
    EXPECT_EQ(p.plan.sizeForTracks(), c.size) << c.name;
  }
  MemoryPlan empty;
  EXPECT_EQ(empty.plan.sizeForTracks(), QSize(2800, 2800));
}

TEST(PlanSize, ALoadedPlanTakesTheSizeItsTracksNeedAndAPlanOfSevenMetresSavesAsBefore) {
  TempDir dir;
  MemoryPlan p;
  p.place(Straight, 100, 100, 0);
  const QByteArray small = p.plan.planFileBytes();
  EXPECT_TRUE(readPlanBytes(small).Sections.empty());  // nothing follows the end flag

  p.place(Straight, 12000, 5100, 0);
  const QString path = dir.write("gross.glp", p.plan.planFileBytes());
  EXPECT_TRUE(readPlanBytes(dir.read(path)).Sections.empty());  // the tracks tell the size

  MemoryPlan q;
  ASSERT_TRUE(q.plan.LoadFile(path));
  EXPECT_EQ(q.plan.ScaleWidth, 12400);
  EXPECT_EQ(q.plan.ScaleHeight, 5600);
  EXPECT_FALSE(q.plan.ChangeSinceLastSave);
  // A new plan is 700 cm again.
  q.plan.Neu(700, 700, false);
  EXPECT_EQ(q.plan.ScaleWidth, 2800);
}

TEST(PlanSize, ASizeSetLargerThanTheTracksNeedIsKeptInSectionThree) {
  TempDir dir;
  MemoryPlan p;
  p.place(Straight, 100, 100, 0);
  EXPECT_TRUE(p.plan.setPlanSize(1500, 800));
  EXPECT_EQ(p.plan.ScaleWidth, 6000);
  EXPECT_EQ(p.plan.ScaleHeight, 3200);
  EXPECT_TRUE(p.plan.ChangeSinceLastSave);
  const QString path = dir.file("gesetzt.glp");
  ASSERT_TRUE(p.plan.SaveFile(path));
  const PlanFileContents saved = readPlanBytes(dir.read(path));
  const PlanSection* section = findPlanSection(saved.Sections, PlanSectionType::PlanSize);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->data, QByteArray::fromHex("70170000800c0000"));  // 6000, 3200 little-endian

  MemoryPlan q;
  ASSERT_TRUE(q.plan.LoadFile(path));
  EXPECT_EQ(QSize(q.plan.ScaleWidth, q.plan.ScaleHeight), QSize(6000, 3200));
  EXPECT_EQ(q.plan.planFileBytes(), dir.read(path));  // a load and a save change nothing

  // Back to 7 m: the section goes; never smaller than the tracks; out of range changes nothing.
  EXPECT_TRUE(q.plan.setPlanSize(700, 700));
  EXPECT_TRUE(readPlanBytes(q.plan.planFileBytes()).Sections.empty());
  q.place(Straight, 4000, 100, 0);
  EXPECT_TRUE(q.plan.setPlanSize(700, 700));
  EXPECT_EQ(QSize(q.plan.ScaleWidth, q.plan.ScaleHeight), QSize(4400, 2800));
  for (const QSize wrong : {QSize(699, 700), QSize(700, 10001), QSize(-1, 800)}) {
    EXPECT_FALSE(q.plan.setPlanSize(wrong.width(), wrong.height())) << wrong.width() << " " << wrong.height();
    EXPECT_EQ(QSize(q.plan.ScaleWidth, q.plan.ScaleHeight), QSize(4400, 2800));
  }
  EXPECT_TRUE(q.plan.setPlanSize(10000, 10000));
  EXPECT_EQ(QSize(q.plan.ScaleWidth, q.plan.ScaleHeight), QSize(40000, 40000));
}

TEST(PlanSize, AWrongOrSmallerSectionGivesWayToTheTracks) {
  const auto section = [](const QByteArray& data) { return std::vector<PlanSection>{{std::uint16_t(PlanSectionType::PlanSize), data}}; };
  MemoryPlan p;
  p.place(Straight, 5000, 100, 0);  // needs 5600 × 2800
  struct Case {
    const char* name;
    QByteArray data;
    QSize size;
  } cases[] = {
      {"larger", QByteArray::fromHex("007d000000640000"), {32000, 25600}},
      {"smaller than the tracks", QByteArray::fromHex("f00a0000f00a0000"), {5600, 2800}},
      {"beyond 100 m", QByteArray::fromHex("419c0000f00a0000"), {5600, 2800}},
      {"too short", QByteArray::fromHex("007d0000"), {5600, 2800}},
  };
  for (const Case& c : cases) EXPECT_EQ(loadedPlanSize(p.plan.sizeForTracks(), section(c.data)), c.size) << c.name;
}
