// The plan library of flex pieces in the plan file: one file with the pieces in its extension
// section, only the definitions tracks use, and what a reader of the version-1.17 layout (or ours,
// when the container is missing or stale) makes of it: every other track, and the message.
#include <gtest/gtest.h>

#include "FlexFixture.h"
#include "PlanFixture.h"
#include "libraries/ErrorTexts.h"
#include "plan/PlanBatch.h"
#include "plan/PlanFile.h"
#include "support/TempDir.h"

using namespace flexfixtures;
using namespace planfixtures;

namespace {
const QString kIncomplete = QStringLiteral(
    "Der Gleisplan konnte nicht vollständig geladen werden, da nicht alle erforderlichen Gleisbibliotheken "
    "geladen sind.");

FlexTemplate h0Template() { return FlexTemplate::of(QStringLiteral("Testbibliothek"), 7, flexibleTemplate(90)); }

// Straight, flex bend joined to it, flex straight joined to the bend; and a piece laid, then
// given another length (its first definition is no longer used).
struct FlexPlan : MemoryPlan {
  FlexPlan() {
    const int s = place(Straight, 100, 100, 0);
    const FlexPath bend = FlexPath::chain(pointOf(plan, s, 1), 0, {{200, 1 / 400.0}});
    const int b = plan.AddFlexTrack(buildFlexPiece(h0Template(), bend));
    const FlexPath on = FlexPath::chain(bend.end(), bend.endHeading(), {{150, 0}});
    const int o = plan.AddFlexTrack(buildFlexPiece(h0Template(), on));
    const FlexPiece& piece = *plan.flexLibrary().piece(plan.Tracks[std::size_t(o)].TrackBiblioIndex);
    const FlexPath shorter = piece.path.withLength(100);
    plan.replaceFlexDefinition(o, FlexDefinition{flexPieceDefinition(piece.tmpl, shorter), FlexPiece{piece.tmpl, shorter}});
    for (int t : {s, b, o}) plan.SearchConnectedTracks(t);
  }
};

QByteArray withoutContainer(const QByteArray& file) {
  const qsizetype at = file.indexOf(QByteArray(kPlanExtensionSignature, kPlanExtensionSignatureSize));
  return at < 0 ? file : file.left(at);
}
}  // namespace

TEST(FlexLibrary, APlanWithFlexTrackIsOneFileAndComesBackWhole) {
  FlexPlan p;
  TempDir dir;
  const QString path = dir.file("flex.glp");
  ASSERT_TRUE(p.plan.SaveFile(path));
  const PlanFileContents c = readPlanBytes(dir.read(path));
  ASSERT_EQ(c.Libraries.size(), 2u);
  EXPECT_EQ(c.Libraries[1].Name.trimmed(), kFlexLibraryName);
  // Numbered by first use: the replaced definition is left out.
  EXPECT_EQ(c.Tracks[1].TrackBiblioIndex, 1);
  EXPECT_EQ(c.Tracks[2].TrackBiblioIndex, 2);
  const PlanSection* s = findPlanSection(c.Sections, PlanSectionType::FlexDefinitions);
  ASSERT_TRUE(s);
  EXPECT_EQ(readFlexSection(s->data)->size(), 2u);

  MemoryPlan q;
  ASSERT_TRUE(q.plan.LoadFile(path));
  EXPECT_TRUE(q.dialogs.messages().isEmpty()) << q.dialogs.messages().join('\n').toStdString();
  ASSERT_EQ(q.plan.Trackanzahl(), 3);
  for (int t = 0; t < 3; ++t)
    for (int i = 0; i <= 1; ++i) {
      const QPointF a = pointOf(p.plan, t, i), b = pointOf(q.plan, t, i);
      EXPECT_LT(std::hypot(a.x() - b.x(), a.y() - b.y()), 1e-4) << t << "/" << i;
      EXPECT_EQ(q.plan.Tracks[std::size_t(t)].MPoints[std::size_t(i)].Connect,
                p.plan.Tracks[std::size_t(t)].MPoints[std::size_t(i)].Connect);
    }
  EXPECT_TRUE(jointsSymmetric(q.plan));
  // The loaded pieces are flex again: their centre lines and templates came along.
  ASSERT_TRUE(q.plan.flexLibrary().definitionOf(q.plan.Tracks[2]));
  EXPECT_NEAR(q.plan.flexLibrary().definitionOf(q.plan.Tracks[2])->piece.path.length(), 100, 1e-9);
  EXPECT_EQ(q.plan.flexLibrary().definitionOf(q.plan.Tracks[1])->piece.tmpl.library, QStringLiteral("Testbibliothek"));
  // Saved again, byte for byte the same file.
  ASSERT_TRUE(q.plan.SaveFile(dir.file("wieder.glp")));
  EXPECT_EQ(dir.read(dir.file("wieder.glp")), dir.read(path));
  // A new plan has none.
  q.plan.Neu(700, 700, false);
  EXPECT_EQ(q.plan.flexLibrary().count(), 0);
  EXPECT_EQ(q.libs.planLibrary(), -1);
}

TEST(FlexLibrary, WithoutItsContainerThePlanLoadsWithoutTheFlexPiecesAndSaysSo) {
  FlexPlan p;
  TempDir dir;
  const QByteArray whole = p.plan.planFileBytes();
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray stale = whole;
  stale[100] = char(stale[100] ^ 1);  // the author field: the container's CRC of the standard part no longer fits
  const Case cases[] = {{"a reader of the standard layout saved it", withoutContainer(whole)},
                        {"an older program wrote over the standard part", stale}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPlan q;
    // A library of the folder may carry the name: it is never the plan's.
    GleisBibliothek impostor = q.libs.Biblios[0];
    impostor.BName = kFlexLibraryName;
    q.libs.Biblios.push_back(impostor);
    const QString path = dir.write("ohne.glp", c.bytes);
    ASSERT_TRUE(q.plan.LoadFile(path));
    ASSERT_EQ(q.plan.Trackanzahl(), 1);
    EXPECT_EQ(q.plan.Tracks[0].BiblioIndex, 0);
    EXPECT_EQ(q.plan.tracksLeftOut(), 2);
    EXPECT_EQ(q.dialogs.count(kIncomplete), 1);
  }
  // A damaged section is damage: reported, and the pieces stay out.
  PlanFileContents c = readPlanBytes(whole);
  QByteArray& data = c.Sections[0].data;
  data.chop(1);
  MemoryPlan q;
  const QString path = dir.write("kaputt.glp", writePlanBytes(c));
  ASSERT_TRUE(q.plan.LoadFile(path));
  EXPECT_EQ(q.plan.Trackanzahl(), 1);
  EXPECT_EQ(q.dialogs.count(ErrorText(7, path)), 1);
  EXPECT_EQ(q.dialogs.count(kIncomplete), 1);
}

TEST(FlexLibrary, TheDumpListsThePlanLibrarysDefinitionsLikeAnyLibrarys) {
  FlexPlan p;
  const QByteArray stored = planFileToJson(readPlanBytes(p.plan.planFileBytes()));
  EXPECT_TRUE(stored.contains(R"("Flexgleise":{"BName":"Flexgleise (Plan)   ")")) << stored.toStdString();
  EXPECT_EQ(stored.count(R"("Kurzname":"Flexible )"), 2);
  const QByteArray loaded = loadedPlanToJson(p.plan, kPlanVersion, {});
  EXPECT_TRUE(loaded.contains(R"("Flexgleise":{"BName":"Flexgleise (Plan)   ")"));
}

TEST(FlexLibrary, APieceTurnedByAFractionOfADegreeIsSavedWhereItLies) {
  FlexPlan p;
  // Turned about its start by 22,5°, as a rotation leaves it; a straight of a library would come
  // back at 22° (the file keeps whole degrees).
  for (int t : {1, 2}) {
    Track& track = p.plan.Tracks[std::size_t(t)];
    track.Winkel += 22.5f;
    p.plan.UpdatePointOffsets(t);
  }
  TempDir dir;
  const QString path = dir.file("gedreht.glp");
  ASSERT_TRUE(p.plan.SaveFile(path));
  MemoryPlan q;
  ASSERT_TRUE(q.plan.LoadFile(path));
  ASSERT_EQ(q.plan.Trackanzahl(), 3);
  for (int t : {1, 2}) {
    EXPECT_EQ(q.plan.Tracks[std::size_t(t)].Winkel, roundedWinkel(p.plan.Tracks[std::size_t(t)].Winkel));
    for (int i = 0; i <= 1; ++i) {
      const QPointF a = pointOf(p.plan, t, i), b = pointOf(q.plan, t, i);
      EXPECT_LT(std::hypot(a.x() - b.x(), a.y() - b.y()), 1e-3) << t << "/" << i;
      EXPECT_LT(turnBetween(headingOf(p.plan, t, i), headingOf(q.plan, t, i)), 1e-3);
    }
  }
}
