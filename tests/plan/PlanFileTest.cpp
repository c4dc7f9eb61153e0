// The plan file: exact bytes of a save, reading old and refused versions, the loader's library
// mapping and skipping, damaged files, and saves that fail without harming the old file.
#include <gtest/gtest.h>

#include <QFile>
#include <limits>
#include <random>

#include "libraries/ByteIO.h"
#include "libraries/ErrorTexts.h"
#include "base/AtomicWrite.h"
#include "plan/PlanBounds.h"
#include "plan/PlanFile.h"
#include "PlanFixture.h"
#include "support/TempDir.h"

using namespace planfixtures;

namespace {
// Text of the message a load shows when it leaves out tracks; tests count it with dialogs.count,
// so other dialogs may appear beside it.
const QString kIncomplete = QStringLiteral(
    "Der Gleisplan konnte nicht vollständig geladen werden, da nicht alle erforderlichen Gleisbibliotheken "
    "geladen sind.");

// Builds a bare track record for hand-made files: library number lib, definition def, x position,
// and y fixed at 50. anz goes into AnzahlMpoints, which holds the highest point index, not the
// count, so a two-point straight takes the default 1 and a one-point buffer stop takes 0.
PlanTrackRecord record(std::int16_t lib, std::int16_t def, float x, std::uint8_t anz = 1) {
  PlanTrackRecord r;
  r.BiblioIndex = lib;
  r.TrackBiblioIndex = def;
  r.PosX = x;
  r.PosY = 50;
  r.AnzahlMpoints = anz;
  return r;
}

// The three Max fields are last indices, so each is the list size minus one; for an empty list the
// cast wraps to -1, the TrackMax an empty plan file carries. The author is set so the 50-byte
// author field is not all padding.
PlanFileContents contentsWith(std::vector<PlanLibraryEntry> libs, std::vector<PlanTrackRecord> tracks,
                              std::vector<PlanMPointRecord> points) {
  PlanFileContents c;
  c.Libraries = std::move(libs);
  c.BiblioMax = std::int16_t(c.Libraries.size() - 1);
  c.Tracks = std::move(tracks);
  c.TrackMax = std::int16_t(c.Tracks.size() - 1);
  c.MPoints = std::move(points);
  c.MpointMax = std::int16_t(c.MPoints.size() - 1);
  c.Autor = QStringLiteral("Erika");
  return c;
}

// Decodes through ByteReader so expected values use the same byte order the writer uses; an i16 of
// 1 appears in the bytes as 01 00.
std::int16_t i16At(const QByteArray& b, int offset) {
  const QByteArray field = b.mid(offset, 2);
  ByteReader r(field);
  return r.i16();
}
// Same as i16At for a four-byte float, used for the version and for positions.
float f32At(const QByteArray& b, int offset) {
  const QByteArray field = b.mid(offset, 4);
  ByteReader r(field);
  return r.f32();
}

// Each test gets a fresh in-memory plan over the fixture library and its own temporary folder.
class PlanFileTest : public ::testing::Test {
 protected:
  MemoryPlan p;
  TempDir dir;

  // Every call writes the same name, plan.glp, replacing the previous contents; error texts built
  // from dir.file("plan.glp") match because of this.
  QString writeFile(const QByteArray& bytes) { return dir.write("plan.glp", bytes); }
};
}  // namespace

// The fields read here are an 80-byte space-padded signature, the version float at 80, BiblioMax
// at 84, TrackMax at 86, a 50-byte author at 90 and MpointMax at 140. The two-byte end flag takes
// the last two bytes, 215 and 216.
TEST_F(PlanFileTest, AnEmptyPlanIs217Bytes) {
  p.plan.Autor = QStringLiteral("Max");
  const QString path = dir.file("leer.glp");
  // A successful save also clears ChangeSinceLastSave and records the path in SavePath and
  // SavingPath, as checked below.
  ASSERT_TRUE(p.plan.SaveFile(path));
  const QByteArray b = dir.read(path);
  ASSERT_EQ(b.size(), 217);
  EXPECT_TRUE(b.startsWith(QByteArray("Lumvard Gleisplan") + QByteArray(63, ' ')));
  EXPECT_EQ(f32At(b, 80), 1.17f);
  EXPECT_EQ(i16At(b, 84), 0);    // BiblioMax
  EXPECT_EQ(i16At(b, 86), -1);   // TrackMax
  EXPECT_EQ(i16At(b, 140), -1);  // MpointMax
  // Text fields are padded with spaces to their fixed width, which is why the loaded author is
  // compared trimmed.
  EXPECT_EQ(b.mid(90, 50), QByteArray("Max") + QByteArray(47, ' '));
  EXPECT_EQ(i16At(b, 156), 2800);  // view width: the plan picture's size
  EXPECT_EQ(i16At(b, 215), -1);    // end flag
  EXPECT_FALSE(p.plan.ChangeSinceLastSave);
  EXPECT_TRUE(p.plan.SavePath);
  EXPECT_EQ(p.plan.SavingPath, path);

  // A separate plan loads the file, so nothing read back can come from p's memory.
  MemoryPlan q;
  ASSERT_TRUE(q.plan.LoadFile(path));
  EXPECT_EQ(q.plan.Trackanzahl(), 0);
  EXPECT_EQ(q.plan.Autor.trimmed(), "Max");  // the author also comes from a plan without tracks
  EXPECT_EQ(q.plan.Platte, Grundplatte{});
  EXPECT_TRUE(q.dialogs.entries.empty());
}

TEST_F(PlanFileTest, TwoJoinedStraightsWriteTheirJointsBothWays) {
  p.place(Straight, 100, 100, 0);
  // The new track is index 1; ConnectToTrack joins its point 0 to point 1 of track 0.
  const int b = p.plan.AddTrack(0, Straight);
  ASSERT_TRUE(p.plan.ConnectToTrack(b, 0, 0, 1, false, false));
  p.plan.Tracks[0].Tunnel = true;
  p.plan.Tracks[0].Ebene = 3;
  const QByteArray bytes = p.plan.planFileBytes();
  EXPECT_EQ(i16At(bytes, 84), 0);
  EXPECT_EQ(i16At(bytes, 86), 1);
  // Two tracks of two points each give four point entries, so the last index is 3.
  EXPECT_EQ(i16At(bytes, 140), 3);
  // Library numbers start at 190, which is 152 plus 38 bytes of plan info. Each library's 20-byte
  // name follows its two-byte number. Each track record is 33 bytes, and the point entries follow
  // the last track.
  const int numbers = 152 + 38, names = numbers + 2, track0 = names + 20, entries = track0 + 2 * 33;
  EXPECT_EQ(i16At(bytes, numbers), 0);
  EXPECT_EQ(bytes.mid(names, 20), QByteArray("Testbibliothek      "));
  EXPECT_EQ(i16At(bytes, track0 + 2), 1);       // TrackBiblioIndex
  EXPECT_EQ(f32At(bytes, track0 + 4), 100.0f);  // PosX
  EXPECT_EQ(i16At(bytes, track0 + 20), -1);     // Tunnel
  EXPECT_EQ(quint8(bytes[track0 + 22]), 1);     // AnzahlMpoints
  EXPECT_EQ(quint8(bytes[track0 + 27]), 3);     // Ebene
  EXPECT_EQ(i16At(bytes, track0 + 28), -1);     // written as -1
  // Each point entry is 4 bytes: a flag byte of ff when joined, the partner track as i16 and the
  // partner point as one byte. Entry 1 (track 0, point 1) names track 1 point 0, and entry 2 names
  // track 0 point 1, so both halves of the joint are stored.
  EXPECT_EQ(bytes.mid(entries + 4, 4), QByteArray::fromHex("ff010000"));
  EXPECT_EQ(bytes.mid(entries + 8, 4), QByteArray::fromHex("ff000001"));
  // After the four entries come 25 bytes of baseboard (a type byte and six floats) and the
  // two-byte end flag.
  EXPECT_EQ(bytes.size(), entries + 16 + 25 + 2);

  const QString path = writeFile(bytes);
  MemoryPlan q;
  ASSERT_TRUE(q.plan.LoadFile(path));
  ASSERT_EQ(q.plan.Trackanzahl(), 2);
  EXPECT_TRUE(jointsSymmetric(q.plan));
  EXPECT_TRUE(q.plan.Tracks[0].MPoints[1].Connect);
  EXPECT_TRUE(q.plan.Tracks[0].Tunnel);
  EXPECT_EQ(q.plan.planFileBytes(), bytes);  // a load and a save change nothing
  // Point offsets are computed on load, without drawing.
  EXPECT_NEAR(q.plan.Tracks[1].absX(0), q.plan.Tracks[0].absX(1), 1e-3);
}

// roundedWinkel sends halves to the even neighbour: 22.5 gives 22 but 23.5 gives 24, -0.5 gives 0
// and -10.6 gives -11. A track saved at 22.5 degrees therefore loads at 22.
TEST_F(PlanFileTest, AnglesAreStoredAsWholeDegreesHalvesToEven) {
  const float angles[][2] = {{22.5f, 22}, {23.5f, 24}, {-0.5f, 0}, {359.4f, 359}, {-10.6f, -11}};
  for (const auto& a : angles) EXPECT_EQ(roundedWinkel(a[0]), a[1]) << a[0];
  p.place(Straight, 10, 10, 22.5f);
  const QString path = dir.file("w.glp");
  ASSERT_TRUE(p.plan.SaveFile(path));
  MemoryPlan q;
  ASSERT_TRUE(q.plan.LoadFile(path));
  EXPECT_EQ(q.plan.Tracks[0].Winkel, 22.0f);
}

// Three files are refused: one with 1.18 written over the version float at 80, one with its first
// signature byte changed, and one cut to 151 bytes, one short of the 152-byte header.
TEST_F(PlanFileTest, NewerVersionsAndForeignFilesAreRefused) {
  p.place(Straight, 10, 10, 0);
  QByteArray bytes = p.plan.planFileBytes();
  ByteWriter v;
  v.f32(1.18f);
  QByteArray newer = bytes;
  newer.replace(80, 4, v.bytes());
  QByteArray foreign = bytes;
  foreign[0] = 'X';
  for (const QByteArray& b : {newer, foreign, bytes.left(151)}) {
    MemoryPlan q;
    q.place(Straight, 1, 1, 0);
    // With the change flag cleared no save question comes first, so the refusal is the only
    // dialog; the empty plan afterwards shows loading cleared it before failing.
    q.plan.ChangeSinceLastSave = false;
    const QString path = writeFile(b);
    EXPECT_FALSE(q.plan.LoadFile(path));
    ASSERT_EQ(q.dialogs.entries.size(), 1u);
    EXPECT_EQ(q.dialogs.entries[0].text, ErrorText(6, path));
    EXPECT_EQ(q.dialogs.entries[0].title, "Fehler");
    EXPECT_EQ(q.plan.Trackanzahl(), 0);  // emptied before the refusal
  }
}

// A hand-built version 1.0 file. Only ten zero bytes follow MpointMax at 140, so the library list
// starts at 152 with no plan info. Track records are 27 bytes, and the file ends after the
// baseboard with no end flag.
TEST_F(PlanFileTest, Version10HasShortRecordsAndNoPlanInfo) {
  ByteWriter w;
  w.raw(QByteArray("Lumvard Gleisplan") + QByteArray(63, ' '));
  w.f32(1.0f);
  w.i16(0);   // BiblioMax
  w.i16(1);   // TrackMax
  w.i16(0);
  w.text("Alt", 50);
  w.i16(3);   // MpointMax
  w.raw(QByteArray(10, '\0'));
  w.i16(0);
  w.text("Testbibliothek", 20);
  for (float x : {100.0f, 140.0f}) {
    // Each record holds number, definition, x, y, two i16, an i32, an i16, the point index byte
    // and a trailing i32 that the reader skips.
    w.i16(0); w.i16(1); w.f32(x); w.f32(50); w.i16(0); w.i16(0); w.i32(0); w.i16(0); w.u8(1);
    w.i32(12345);  // ignored
  }
  for (int e : {0, 1, 1, 0}) {  // track 0 point 1 with track 1 point 0
    w.u8(e == 1 ? 255 : 0); w.i16(e == 1 ? 1 : 0); w.u8(0);
  }
  w.raw(QByteArray::fromHex("ff010000"));  // placeholder, replaced below
  QByteArray bytes = w.bytes();
  bytes.chop(4);
  // Entries as written: (free) (joined to 1.0) (joined to 0.1) (free)
  const int entries = 152 + 22 + 2 * 27;
  // The four point entries are overwritten in place at their computed offset. Entry 1 names track
  // 1 point 0 and entry 2 names track 0 point 1.
  bytes.replace(entries, 16, QByteArray::fromHex("00000000" "ff010000" "ff000001" "00000000"));
  ByteWriter gp;
  // The baseboard is type byte 2 followed by the floats 1 to 6, so the last field read back is 6.
  gp.u8(2); for (int i = 0; i < 6; ++i) gp.f32(float(i + 1));
  bytes += gp.bytes();

  const PlanFileContents c = readPlanBytes(bytes);
  ASSERT_EQ(c.status, PlanReadStatus::Ok);
  EXPECT_FALSE(c.HasPlanInfo);
  EXPECT_FALSE(c.HasEndFlag);
  ASSERT_EQ(c.Tracks.size(), 2u);
  EXPECT_EQ(c.Tracks[1].PosX, 140.0f);
  EXPECT_EQ(c.Platte.f, 6.0f);

  const QString path = writeFile(bytes);
  ASSERT_TRUE(p.plan.LoadFile(path));
  ASSERT_EQ(p.plan.Trackanzahl(), 2);
  EXPECT_TRUE(p.plan.Tracks[0].MPoints[1].Connect);
  EXPECT_TRUE(jointsSymmetric(p.plan));
  EXPECT_EQ(p.plan.Platte.Typ, 2);
  EXPECT_EQ(p.plan.Autor.trimmed(), "Alt");
}

// The file uses library numbers 0 and 4, and only the name matching the installed library loads.
// Tracks of number 4 therefore map to loaded index 0, and the track of number 0 is left out. The
// remaining tracks move down one index, and their partner numbers shift with them.
TEST_F(PlanFileTest, UnknownLibrariesAreLeftOutAndJointsFollowTheLoadedTracks) {
  // Track 0 comes from a library nobody has; it was joined to track 1, which is joined to track 2.
  const auto c = contentsWith({{0, "Fremd"}, {4, "Testbibliothek"}},
                              {record(0, 1, 0), record(4, 1, 100), record(4, 1, 140)},
                              {{false, 0, 0}, {true, 1, 0}, {true, 0, 1}, {true, 2, 0}, {true, 1, 1}, {false, 0, 0}});
  const QString path = writeFile(writePlanBytes(c));
  ASSERT_TRUE(p.plan.LoadFile(path));
  ASSERT_EQ(p.plan.Trackanzahl(), 2);
  EXPECT_FALSE(p.plan.Tracks[0].MPoints[0].Connect);  // its partner was not loaded
  EXPECT_TRUE(p.plan.Tracks[0].MPoints[1].Connect);
  EXPECT_EQ(p.plan.Tracks[0].MPoints[1].GLIndex, 1);  // stored as 2, now 1
  EXPECT_EQ(p.plan.Tracks[1].MPoints[0].GLIndex, 0);
  EXPECT_EQ(p.plan.Tracks[0].BiblioIndex, 0);
  EXPECT_TRUE(jointsSymmetric(p.plan));
  // The message appears once, and the last dialog carries the title checked below.
  EXPECT_EQ(p.dialogs.count(kIncomplete), 1);
  EXPECT_EQ(p.dialogs.entries.back().title, "Ferolin");
  // Leaving tracks out does not mark the plan changed; the loss is tracked separately by
  // lastLoadIncomplete.
  EXPECT_FALSE(p.plan.ChangeSinceLastSave);
  EXPECT_TRUE(p.plan.lastLoadIncomplete());
}

// Skipped records still consume their point entries: 3 + 2 + 2 + 10 for the four bad ones. That
// puts the two good straights on entries 17 to 20. Every filler entry claims track 3, which is
// itself skipped.
TEST_F(PlanFileTest, RecordsThatDoNotFitTheirDefinitionAreSkipped) {
  // Wrong point count, number beyond the library, number 0, more than 8 points, one-sided joint.
  const auto c = contentsWith(
      {{0, "Testbibliothek"}},
      {record(0, 1, 0, 2), record(0, 99, 0), record(0, 0, 0), record(0, 3, 0, 9), record(0, 1, 10), record(0, 1, 50)},
      std::vector<PlanMPointRecord>(3 + 2 + 2 + 10, PlanMPointRecord{true, 3, 0}));
  auto c2 = c;
  // Track 4 point 0 claims track 5 point 1, which claims track 4 point 1: neither points back.
  c2.MPoints.push_back({true, 5, 1});
  c2.MPoints.push_back({false, 0, 0});
  // Track 4 point 1 is free, and track 5 point 0 claims a track far past the file's end.
  c2.MPoints.push_back({true, 30000, 255});
  c2.MPoints.push_back({true, 4, 1});
  // MpointMax must cover the added entries, or the reader would stop after the first 17.
  c2.MpointMax = std::int16_t(c2.MPoints.size() - 1);
  ASSERT_TRUE(p.plan.LoadFile(writeFile(writePlanBytes(c2))));
  ASSERT_EQ(p.plan.Trackanzahl(), 2);
  // The first loaded track is the straight at x 10, so the skipped records left no gap.
  EXPECT_EQ(p.plan.Tracks[0].PosX, 10.0f);
  for (const Track& t : p.plan.Tracks)
    for (const MPoint& m : t.MPoints) EXPECT_FALSE(m.Connect);
  EXPECT_EQ(p.plan.Tracks[1].MPoints[0].GLIndex, 0);  // 30000 leaves the start value
  EXPECT_EQ(p.dialogs.count(kIncomplete), 1);
}

// In these cases only baseboard type 5 changes. A seventh value of 0 becomes the second value,
// 100, and a fifth value of 150, above the second, drops to 100, while 90 stays. Type 4 keeps 150
// and 0 as stored.
TEST_F(PlanFileTest, BaseboardIsRepairedOnLoad) {
  struct Case {
    Grundplatte in, out;
  } cases[] = {
      {{5, 100, 200, 30, 20, 40, 0}, {5, 100, 200, 30, 20, 40, 100}},
      {{5, 100, 200, 30, 150, 40, 80}, {5, 100, 200, 30, 100, 40, 80}},
      {{5, 100, 200, 30, 90, 40, 80}, {5, 100, 200, 30, 90, 40, 80}},
      {{4, 100, 200, 30, 150, 40, 0}, {4, 100, 200, 30, 150, 40, 0}},
  };
  for (const Case& c : cases) {
    // These files have no tracks; only the baseboard differs between cases.
    PlanFileContents f;
    f.Platte = c.in;
    MemoryPlan q;
    ASSERT_TRUE(q.plan.LoadFile(writeFile(writePlanBytes(f))));
    EXPECT_EQ(q.plan.Platte, c.out);
  }
}

// Eight alternating turnouts and straights, turned in 45-degree steps, give a file with joints and
// a baseboard to damage.
TEST_F(PlanFileTest, DamagedFilesLoadWhatIsSoundAndKeepJointsSymmetric) {
  for (int n = 0; n < 8; ++n) p.place(n % 2 ? Straight : Turnout, float(n * 30), 10, float(n * 45));
  p.plan.RepairFile();
  p.plan.Platte = {2, 120, 80, 0, 0, 0, 0};
  const QByteArray good = p.plan.planFileBytes();
  // Every prefix from 152 bytes, the shortest header accepted, up to one byte short of the file
  // must load without a one-sided joint. The damage report is required only while the cut lies
  // before the end flag; the last two lengths are not checked for it.
  for (int len = 152; len < good.size(); len += 1) {
    MemoryPlan q;
    ASSERT_TRUE(q.plan.LoadFile(writeFile(good.left(len)))) << len;
    EXPECT_TRUE(jointsSymmetric(q.plan)) << len;
    if (len < good.size() - 2) {
      EXPECT_EQ(q.dialogs.count(ErrorText(7, dir.file("plan.glp"))), 1) << len;
    }
  }
  // A fixed seed makes the 400 rounds identical on every run.
  std::mt19937 rng(5);
  for (int round = 0; round < 400; ++round) {
    QByteArray bad = good;
    // Only bytes from 84 onward change, so the signature and version stay intact and the file is
    // read as damaged rather than refused. The index runs from 84 to size - 1, and the load's
    // result is not checked, only joint symmetry.
    for (int flips = 0; flips < 4; ++flips) bad[int(84 + rng() % (bad.size() - 84))] = char(rng());
    MemoryPlan q;
    q.plan.LoadFile(writeFile(bad));
    ASSERT_TRUE(jointsSymmetric(q.plan)) << round;
  }
  // Negative counts.
  QByteArray negative = good;
  // Bytes fe ff at 86 make TrackMax -2. The load still succeeds with no tracks, while
  // readPlanBytes calls the file damaged.
  negative[86] = char(0xfe);
  negative[87] = char(0xff);
  MemoryPlan q;
  EXPECT_TRUE(q.plan.LoadFile(writeFile(negative)));
  EXPECT_EQ(q.plan.Trackanzahl(), 0);
  EXPECT_EQ(readPlanBytes(negative).status, PlanReadStatus::Damaged);
}

TEST_F(PlanFileTest, TracksAtNoNumberOrBeyondTheBoundAreDamageTheRestLoads) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // One percent past the farthest allowed position.
  const float beyond = float(kFarthestPosition) * 1.01f;
  for (float bad : {nan, inf, -inf, 1e9f, -beyond}) {
    for (bool inY : {false, true}) {
      // The bad value goes into x or y of the middle of three records. Each record has two points,
      // hence six empty entries.
      PlanTrackRecord far = record(0, Straight, 10);
      (inY ? far.PosY : far.PosX) = bad;
      const auto c = contentsWith({{0, "Testbibliothek"}}, {record(0, Straight, 10), far, record(0, Straight, 100)},
                                  std::vector<PlanMPointRecord>(6));
      const QByteArray bytes = writePlanBytes(c);
      EXPECT_EQ(readPlanBytes(bytes).status, PlanReadStatus::Damaged) << bad << inY;
      MemoryPlan q;
      ASSERT_TRUE(q.plan.LoadFile(writeFile(bytes)));
      ASSERT_EQ(q.plan.Trackanzahl(), 2) << bad << inY;
      EXPECT_EQ(q.plan.Tracks[1].PosX, 100);  // the tracks after the damaged one still load
      EXPECT_EQ(q.dialogs.count(ErrorText(7, dir.file("plan.glp"))), 1) << bad << inY;
      // The damage message comes first and carries the same error title as a refused file.
      EXPECT_EQ(q.dialogs.entries.at(0).title, "Fehler");
      EXPECT_TRUE(q.plan.lastLoadIncomplete());
    }
  }
  // At the bound itself a track is sound.
  const float edge = -float(kFarthestPosition);
  // A track at exactly minus kFarthestPosition is accepted without any dialog, so the bound is
  // inclusive.
  const auto c = contentsWith({{0, "Testbibliothek"}}, {record(0, Straight, edge)}, std::vector<PlanMPointRecord>(2));
  EXPECT_EQ(readPlanBytes(writePlanBytes(c)).status, PlanReadStatus::Ok);
  ASSERT_TRUE(p.plan.LoadFile(writeFile(writePlanBytes(c))));
  EXPECT_EQ(p.plan.Trackanzahl(), 1);
  EXPECT_TRUE(p.dialogs.entries.empty());
}

TEST_F(PlanFileTest, LoadingStopsAtTheCapacityWithAMessage) {
  // Each buffer stop has point index 0, so one point entry per track. Loading fills the plan to
  // Plan::kMaxTracks, shows the full message once and still reports success.
  std::vector<PlanTrackRecord> tracks(30000, record(0, BufferStop, 5, 0));
  const auto c = contentsWith({{0, "Testbibliothek"}}, tracks, std::vector<PlanMPointRecord>(30000));
  ASSERT_TRUE(p.plan.LoadFile(writeFile(writePlanBytes(c))));
  EXPECT_EQ(p.plan.Trackanzahl(), Plan::kMaxTracks);
  EXPECT_EQ(p.dialogs.count(Plan::kFullMessage), 1);
}

TEST_F(PlanFileTest, AFailedSaveLeavesThePreviousFileUntouched) {
  p.place(Straight, 10, 10, 0);
  const QString path = dir.file("plan.glp");
  ASSERT_TRUE(p.plan.SaveFile(path));
  const QByteArray before = dir.read(path);
  p.place(Straight, 100, 10, 0);
  // Set explicitly so it can be seen to survive the failed save.
  p.plan.ChangeSinceLastSave = true;
  // Cleared so the save's own message is the only entry.
  p.dialogs.clear();
  {
    // The fault is active only inside this block; the saves after it run without it.
    const ScopedWriteFault diskFull(WriteStep::Write);  // the disk is full at the first write
    EXPECT_FALSE(p.plan.SaveFile(path));
  }
  EXPECT_EQ(dir.read(path), before);
  EXPECT_TRUE(p.plan.ChangeSinceLastSave);
  ASSERT_EQ(p.dialogs.entries.size(), 1u);
  EXPECT_EQ(p.dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_EQ(p.dialogs.entries[0].text,
            "Der Gleisplan konnte nicht unter ' " + path + " ' gespeichert werden: Der Datenträger ist voll.");
  // Hidden files are listed too, so a temporary left by the failed write would show up.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.glp"});  // no temporary left

  // Into a folder that does not exist: reported, nothing written.
  EXPECT_FALSE(p.plan.SaveFile(dir.file("fehlt/plan.glp")));

  // A successful save over a longer file leaves no stale tail.
  dir.write("lang.glp", QByteArray(5000, 'x'));
  ASSERT_TRUE(p.plan.SaveFile(dir.file("lang.glp")));
  // The 5000 bytes of x are longer than the plan, so equality shows the old tail was cut.
  EXPECT_EQ(dir.read(dir.file("lang.glp")), p.plan.planFileBytes());
}

TEST_F(PlanFileTest, SavingAPlanThatLostTracksOnLoadingAsksFirst) {
  // Two of three tracks come from a library nobody has.
  const auto c = contentsWith({{0, "Fremd"}, {4, "Testbibliothek"}},
                              {record(0, 1, 0), record(4, 1, 100), record(0, 1, 200)},
                              std::vector<PlanMPointRecord>(6));
  const QByteArray original = writePlanBytes(c);
  const QString path = writeFile(original);
  ASSERT_TRUE(p.plan.LoadFile(path));
  ASSERT_EQ(p.plan.Trackanzahl(), 1);
  const QString question = QStringLiteral(
      "Beim Laden wurden 2 Gleise ausgelassen, weil ihre Gleisbibliotheken fehlen. Beim Speichern gehen sie "
      "verloren. Trotzdem speichern?");
  // Counts every question in the dialog log and checks each one's title and text. The log is not
  // cleared between the first three steps, so the counts accumulate.
  auto questionsAsked = [&] {
    int n = 0;
    for (const auto& e : p.dialogs.entries) {
      if (e.kind != "question") continue;
      EXPECT_EQ(e.title, "Ferolin");
      EXPECT_EQ(e.text, question);
      ++n;
    }
    return n;
  };
  // The new track gives something to save; clearing the dialogs drops the load's message.
  p.place(Straight, 300, 10, 0);
  p.plan.ChangeSinceLastSave = true;
  p.dialogs.clear();

  // No: the file keeps its tracks and the plan stays unsaved.
  p.dialogs.yesNoAnswers = {false};
  EXPECT_FALSE(p.plan.SaveFile(path));
  EXPECT_EQ(dir.read(path), original);
  EXPECT_TRUE(p.plan.ChangeSinceLastSave);
  EXPECT_EQ(questionsAsked(), 1);
  EXPECT_EQ(p.dialogs.entries.size(), 1u);  // nothing else said

  // Yes, but the write fails: the tracks are still in the file, so the next save asks again.
  p.dialogs.yesNoAnswers = {true};
  {
    // Here the rename fails after the question is answered Yes, and the file keeps its original
    // bytes.
    const ScopedWriteFault fault(WriteStep::Rename);
    EXPECT_FALSE(p.plan.SaveFile(path));
  }
  EXPECT_EQ(dir.read(path), original);
  EXPECT_EQ(questionsAsked(), 2);

  // Yes and written: the loss has happened, later saves (also under another name) do not ask.
  p.dialogs.yesNoAnswers = {true};
  // This save asks a third time and succeeds; the two saves after it do not ask, so the count
  // stays 3.
  EXPECT_TRUE(p.plan.SaveFile(path));
  EXPECT_FALSE(p.plan.ChangeSinceLastSave);
  EXPECT_TRUE(p.plan.SaveFile(path));
  EXPECT_TRUE(p.plan.SaveFile(dir.file("kopie.glp")));
  EXPECT_EQ(questionsAsked(), 3);
  // Two tracks: the one that was loaded and the one placed at x 300.
  EXPECT_EQ(readPlanBytes(dir.read(path)).Tracks.size(), 2u);

  // Another load counts afresh; a new plan forgets what the loaded one lost.
  ASSERT_TRUE(p.plan.LoadFile(dir.write("wieder.glp", original)));
  p.dialogs.clear();
  p.dialogs.yesNoAnswers = {false};
  EXPECT_FALSE(p.plan.SaveFile(dir.file("wieder.glp")));
  EXPECT_EQ(questionsAsked(), 1);
  // A new plan has lost nothing, so its save asks no question.
  p.plan.Neu(100, 100, false);
  p.dialogs.clear();
  EXPECT_TRUE(p.plan.SaveFile(dir.file("neu.glp")));
  EXPECT_EQ(questionsAsked(), 0);
}

TEST_F(PlanFileTest, WithoutLibrariesNothingIsLoadedOrSaved) {
  // With BibliosPresent false, SaveFile refuses without creating the file and LoadFile refuses
  // too; both messages appear in call order.
  p.libs.BibliosPresent = false;
  EXPECT_FALSE(p.plan.SaveFile(dir.file("x.glp")));
  EXPECT_FALSE(QFile::exists(dir.file("x.glp")));
  EXPECT_FALSE(p.plan.LoadFile(dir.file("x.glp")));
  EXPECT_EQ(p.dialogs.messages(),
            (QStringList{"Es sind keine Gleisbibliotheken geladen, daher kann kein Gleisplan gespeichert werden",
                         "Es sind keine Gleisbibliotheken geladen, daher kann kein Gleisplan geladen werden"}));
}

namespace {
// Logs each hook call as text in call order. runSaveCommand clears the change flag of saved when
// it is set, acting as a save that succeeded. Left null, the flag stays set, like a save that
// wrote nothing.
struct RecordingHooks : PlanHooks {
  QStringList calls;
  Plan* saved = nullptr;  // the plan the save command saves; null: it writes nothing
  void clearUndo() override { calls << "clearUndo"; }
  void runSaveCommand() override {
    calls << "save";
    if (saved) saved->ChangeSinceLastSave = false;
  }
  void setCaption(const QString& c) override { calls << "caption " + c; }
  void planResized(int w, int h) override { calls << QString("size %1x%2").arg(w).arg(h); }
};
}  // namespace

// Yes to the save question runs the save hook before the undo history is cleared, and the whole
// hook order is checked. Neu(500, 600) reports a size of 2400x2000 and leaves ScaleWidth 2400.
TEST_F(PlanFileTest, NeuAsksToSaveChangesAndEmptiesThePlan) {
  RecordingHooks hooks;
  hooks.saved = &p.plan;
  p.plan.setHooks(&hooks);
  PlanSettings s;
  s.Author = "Anna";
  p.plan.setSettings(s);
  p.place(Straight, 10, 10, 0);
  // Baseboard and SavePath are set beforehand so their reset by Neu can be seen; the new author
  // comes from the settings.
  p.plan.Platte = {2, 1, 1, 0, 0, 0, 0};
  p.plan.SavePath = true;
  p.dialogs.yesNoAnswers = {true};
  p.plan.Neu(500, 600, false);
  ASSERT_EQ(p.dialogs.entries.size(), 1u);
  EXPECT_EQ(p.dialogs.entries[0].title, "Speichern?");
  EXPECT_EQ(p.dialogs.entries[0].text, "Wollen sie ihren Gleisplan speichern bevor sie ihn schließen?");
  EXPECT_EQ(hooks.calls, (QStringList{"save", "clearUndo", "size 2400x2000", "caption Unbenannt - Bearbeiten"}));
  EXPECT_EQ(p.plan.Trackanzahl(), 0);
  EXPECT_EQ(p.plan.Platte, Grundplatte{});
  EXPECT_EQ(p.plan.Autor, "Anna");
  EXPECT_FALSE(p.plan.SavePath);
  EXPECT_FALSE(p.plan.ChangeSinceLastSave);
  p.plan.Neu(1, 1, true);  // unchanged plan: no question, size kept
  EXPECT_EQ(p.dialogs.entries.size(), 1u);
  EXPECT_EQ(p.plan.ScaleWidth, 2400);
}

// Abbrechen, and Ja with a save that wrote nothing, keep the plan as it was: a new plan and a
// load both stop.
TEST_F(PlanFileTest, NeuAndLoadStopWhenTheSaveQuestionKeepsThePlan) {
  // Written from the still empty plan, so there is a valid file to load.
  const QString other = dir.write("other.glp", p.plan.planFileBytes());
  for (const bool load : {false, true})
    for (const DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::Yes}) {
      RecordingHooks hooks;  // its save command writes nothing
      p.plan.setHooks(&hooks);
      p.plan.Neu(500, 500, false);
      p.place(Straight, 10, 10, 0);
      // Setup calls and dialogs are dropped so only the call under test is counted.
      hooks.calls.clear();
      p.dialogs.clear();
      p.dialogs.cancelAnswers = {answer};
      // Both Cancel and Yes with a save that leaves the plan changed must make LoadFile and Neu
      // return false.
      const bool replaced = load ? p.plan.LoadFile(other) : p.plan.Neu(600, 600, false);
      EXPECT_FALSE(replaced);
      ASSERT_EQ(p.dialogs.entries.size(), 1u);
      EXPECT_EQ(p.dialogs.entries[0].title, "Speichern?");
      EXPECT_EQ(p.plan.Trackanzahl(), 1);
      EXPECT_TRUE(p.plan.ChangeSinceLastSave);
      // 2000 is the width from the earlier Neu(500, 500); the stopped call leaves it unchanged.
      EXPECT_EQ(p.plan.ScaleWidth, 2000);
      EXPECT_FALSE(hooks.calls.contains("clearUndo")) << int(answer) << load;
      // The save hook runs only on Yes; Cancel calls nothing.
      EXPECT_EQ(hooks.calls.contains("save"), answer == DialogAnswer::Yes);
    }
}
