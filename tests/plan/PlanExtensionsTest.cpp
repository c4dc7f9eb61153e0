// The extension container after the plan file's end flag: a reader of the standard layout reads
// the same plan with or without it, stale and damaged containers are recognised, and the plan
// carries sections it does not know on to its next save.
#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "libraries/ErrorTexts.h"
#include "plan/PlanBatch.h"
#include "plan/PlanExtensions.h"
#include "plan/PlanFile.h"
#include "plan/PlanHeights.h"
#include "support/TempDir.h"

using namespace planfixtures;

namespace {
// A plan of two joined straights with a baseboard, as a save writes it.
PlanFileContents twoStraights() {
  PlanFileContents c;
  c.Libraries = {{0, QStringLiteral("Testbibliothek")}};
  c.BiblioMax = 0;
  PlanTrackRecord a;
  a.BiblioIndex = 0;
  a.TrackBiblioIndex = Straight;
  a.PosX = 100;
  a.PosY = 50;
  a.AnzahlMpoints = 1;
  PlanTrackRecord b = a;
  b.PosX = 140;
  c.Tracks = {a, b};
  c.TrackMax = 1;
  c.MPoints = {{false, 0, 0}, {true, 1, 0}, {true, 0, 1}, {false, 0, 0}};
  c.MpointMax = 3;
  c.Autor = QStringLiteral("Erika");
  c.Platte.Typ = 1;
  c.Platte.a = 120;
  c.Platte.b = 80;
  return c;
}

// The heights section must fit the plan's tracks: one point of the second track raised.
const std::vector<PlanSection> kSections = {
    {std::uint16_t(PlanSectionType::Heights), heightsSectionData({{1, 0, 12.5f}})},
    {std::uint16_t(PlanSectionType::PlanSize), QByteArray(8, '\x7f')},
    {77, QByteArray("ein Abschnitt, den dieses Programm nicht kennt")},
};

// The fields a reader of the standard layout takes; the container must not change any of them.
void expectSameStandardPart(const PlanFileContents& a, const PlanFileContents& b) {
  EXPECT_EQ(a.Version, b.Version);
  EXPECT_EQ(a.Autor, b.Autor);
  EXPECT_EQ(a.Libraries, b.Libraries);
  EXPECT_EQ(a.Tracks, b.Tracks);
  EXPECT_EQ(a.MPoints, b.MPoints);
  EXPECT_EQ(a.Platte.Typ, b.Platte.Typ);
  EXPECT_EQ(a.Platte.a, b.Platte.a);
  EXPECT_EQ(a.HasEndFlag, b.HasEndFlag);
  EXPECT_EQ(a.Vollstaendig, b.Vollstaendig);
}
}  // namespace

TEST(PlanExtensions, TheStandardPartIsUnchangedAndTheSectionsComeBack) {
  const QByteArray plain = writePlanBytes(twoStraights());
  PlanFileContents withSections = twoStraights();
  withSections.Sections = kSections;
  const QByteArray extended = writePlanBytes(withSections);

  // Without sections nothing follows the end flag; with them, the standard part is the same bytes.
  ASSERT_GT(extended.size(), plain.size());
  EXPECT_EQ(extended.left(plain.size()), plain);
  EXPECT_TRUE(extended.mid(plain.size()).startsWith("Ferolin Erweiterung"));

  // A reader that stops after the blocks its header counts (the end flag) sees the same plan.
  const PlanFileContents standardOnly = readPlanBytes(plain);
  const PlanFileContents read = readPlanBytes(extended);
  EXPECT_EQ(read.status, PlanReadStatus::Ok);
  expectSameStandardPart(read, standardOnly);
  EXPECT_EQ(read.Sections, kSections);
  EXPECT_TRUE(standardOnly.Sections.empty());
}

TEST(PlanExtensions, SectionsAreWrittenInTypeOrderAndSetReplacesOrRemoves) {
  std::vector<PlanSection> sections;
  setPlanSection(sections, PlanSectionType::PlanSize, "groesse");
  setPlanSection(sections, PlanSectionType::Heights, "hoehen");
  setPlanSection(sections, PlanSectionType::FlexDefinitions, "flex");
  setPlanSection(sections, PlanSectionType::Heights, "neue hoehen");
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].data, QByteArray("neue hoehen"));
  EXPECT_EQ(findPlanSection(sections, PlanSectionType::FlexDefinitions)->data, QByteArray("flex"));
  setPlanSection(sections, PlanSectionType::FlexDefinitions, {});
  EXPECT_EQ(findPlanSection(sections, PlanSectionType::FlexDefinitions), nullptr);

  // Unsorted input is written sorted by type.
  PlanFileContents c = twoStraights();
  c.Sections = {kSections[2], kSections[0]};
  EXPECT_EQ(readPlanBytes(writePlanBytes(c)).Sections, (std::vector<PlanSection>{kSections[0], kSections[2]}));
}

TEST(PlanExtensions, ForeignTailsStaleAndDamagedContainers) {
  PlanFileContents c = twoStraights();
  c.Sections = kSections;
  const QByteArray extended = writePlanBytes(c);
  const qsizetype standardEnd = writePlanBytes(twoStraights()).size();
  const qsizetype firstSectionData = standardEnd + kPlanExtensionHeaderSize + 6;

  struct Case {
    const char* name;
    std::function<QByteArray()> bytes;
    PlanReadStatus status;
    std::size_t sections;
  };
  const std::vector<Case> cases = {
      // An older, longer file's tail after the end flag, as a save without truncating leaves it.
      {"old tail", [&] { return writePlanBytes(twoStraights()) + QByteArray(300, '\x55'); }, PlanReadStatus::Ok, 0},
      // An older program saved another plan over ours without shortening the file.
      {"stale container",
       [&] {
         QByteArray b = extended;
         b[90] = 'X';  // the author's first letter: the standard part changed
         return b;
       },
       PlanReadStatus::Ok, 0},
      {"one section's data changed",
       [&] {
         QByteArray b = extended;
         b[firstSectionData] = char(b[firstSectionData] ^ 0x40);
         return b;
       },
       PlanReadStatus::Damaged, 2},
      {"container cut in its last section", [&] { return extended.left(extended.size() - 5); },
       PlanReadStatus::Damaged, 2},
      {"container cut in its header", [&] { return extended.left(standardEnd + kPlanExtensionSignatureSize + 3); },
       PlanReadStatus::Damaged, 0},
      {"a length larger than any plan",
       [&] {
         QByteArray b = extended;
         const qsizetype at = standardEnd + kPlanExtensionSignatureSize + 2;
         b[at + 3] = char(0x7f);
         return b;
       },
       PlanReadStatus::Damaged, 3},
  };
  for (const Case& k : cases) {
    const PlanFileContents read = readPlanBytes(k.bytes());
    EXPECT_EQ(read.status, k.status) << k.name;
    EXPECT_EQ(read.Sections.size(), k.sections) << k.name;
    // The plan itself always reads whole.
    EXPECT_EQ(read.Tracks.size(), 2u) << k.name;
    EXPECT_EQ(read.Platte.a, 120.0f) << k.name;
  }
}

TEST(PlanExtensions, APlanCarriesSectionsItDoesNotKnowToItsNextSave) {
  MemoryPlan p;
  TempDir dir;
  PlanFileContents c = twoStraights();
  c.Sections = {kSections[2]};
  const QString path = dir.write("erweitert.glp", writePlanBytes(c));
  ASSERT_TRUE(p.plan.LoadFile(path));
  EXPECT_TRUE(p.dialogs.messages().isEmpty());
  ASSERT_EQ(p.plan.Trackanzahl(), 2);

  const QString again = dir.file("wieder.glp");
  ASSERT_TRUE(p.plan.SaveFile(again));
  EXPECT_EQ(readPlanBytes(dir.read(again)).Sections, c.Sections);

  // A new plan starts without them.
  p.plan.Neu(700, 700, false);
  EXPECT_TRUE(p.plan.extensionSections.empty());
}

TEST(PlanExtensions, ADamagedSectionIsReportedAndThePlanLoadsWithoutIt) {
  MemoryPlan p;
  TempDir dir;
  PlanFileContents c = twoStraights();
  c.Sections = {kSections[1], kSections[2]};
  QByteArray bytes = writePlanBytes(c);
  bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 1);  // the last section's CRC
  const QString path = dir.write("beschaedigt.glp", bytes);
  ASSERT_TRUE(p.plan.LoadFile(path));
  EXPECT_EQ(p.plan.Trackanzahl(), 2);
  EXPECT_EQ(p.plan.extensionSections, (std::vector<PlanSection>{kSections[1]}));
  EXPECT_EQ(p.dialogs.count(ErrorText(7, path)), 1);
}

TEST(PlanExtensions, Crc32IsTheStandardOne) {
  EXPECT_EQ(planCrc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(planCrc32({}), 0u);
}

TEST(PlanExtensions, TheStoredDumpListsSectionsOnlyWhenThereAreAny) {
  PlanFileContents c = twoStraights();
  EXPECT_FALSE(planFileToJson(c).contains("Erweiterungen"));
  c.Sections = {kSections[0], kSections[2]};
  const QByteArray json = planFileToJson(readPlanBytes(writePlanBytes(c)));
  EXPECT_TRUE(json.contains(R"("Erweiterungen":[{"Typ":1,"Laenge":11},{"Typ":77,"Laenge":46}])")) << json.toStdString();
}
