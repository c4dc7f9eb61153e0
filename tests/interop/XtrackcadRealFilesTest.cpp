// Import over XTrackCAD's own parameter files and example layouts (Debian package xtrkcad-common),
// when they are installed: nothing crashes, placed tracks sit on XTrackCAD's end points, every
// recorded link is a joint, and every imported definition draws right at every track angle.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <cmath>
#include <iostream>

#include "DrawingCheck.h"
#include "interop/XtrackcadGeometry.h"
#include "interop/XtrackcadImport.h"
#include "libraries/Spuren.h"
#include "plan/PlanHeights.h"
#include "support/TempDir.h"
#include "tools/CheckCommand.h"

using namespace xtrackcad;

namespace {
// Folder where the Debian package xtrkcad-common installs its data; each test skips when the files
// it needs are not there, so the suite still passes on machines without the package.
const QString kData = QStringLiteral("/usr/share/xtrkcad");

// Returns the full paths of the files in one subfolder of kData that match the wildcard, sorted by
// name; a folder that does not exist yields an empty list, which the tests take as the package
// being absent.
QStringList filesOf(const QString& sub, const QString& pattern) {
  QDir d(kData + QLatin1Char('/') + sub);
  QStringList out;
  for (const QString& f : d.entryList({pattern}, QDir::Files, QDir::Name)) out << d.filePath(f);
  return out;
}

// A file that cannot be opened yields an empty byte array, so the converter sees empty input
// rather than the test stopping here.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(XtrackcadRealFiles, EveryParameterFileImportsAndDrawsRight) {
  const QStringList params = filesOf(QStringLiteral("params"), QStringLiteral("*.xtp"));
  if (params.isEmpty()) GTEST_SKIP() << "xtrkcad-common is not installed";
  // Counts converted definitions per Typ for the report printed at the end; perKind, left and the
  // three counters add up over all parameter files.
  QHash<int, int> perKind;
  SkipList left;
  int read = 0, converted = 0, drawn = 0;
  for (const QString& path : params) {
    SCOPED_TRACE(path.toStdString());
    const CatalogueConversion c = convertParameterFile(readAll(path));
    read += c.summary.read;
    // Each file's skipped entries are merged into one list, so the report names every kind left
    // out across the whole folder with its total count.
    for (const auto& e : c.summary.skipped.entries()) left.add(e.singular, e.plural, e.count);
    for (const auto& lib : c.libraries)
      for (const TrackDef& d : lib.definitions) {
        ++perKind[d.Typ];
        ++converted;
        // Each definition is drawn at 24 angles, 0 to 345 degrees in steps of 15; the first
        // deviation above 1 stops the test and names the definition and the angle.
        for (int w = 0; w < 360; w += 15) {
          ++drawn;
          ASSERT_LE(drawing_check::railDeviation(d, float(w)), 1)
              << d.Bemerkung.toStdString() << " " << d.BestNr.toStdString() << " at " << w;
        }
      }
  }
  std::cout << "records " << read << ", definitions converted " << converted << ", drawings compared " << drawn << "\n";
  for (auto it = perKind.begin(); it != perKind.end(); ++it)
    std::cout << "  Typ " << it.key() << " (" << TypName(it.key()).toStdString() << "): " << it.value() << "\n";
  std::cout << "  left out: " << left.text().toStdString() << "\n";
  // A floor on the total, so a converter that drops most records fails even when every drawing it
  // does make is right.
  EXPECT_GT(converted, 3000);
}

TEST(XtrackcadRealFiles, EveryExampleLayoutLandsOnItsEndPointsWithItsJoints) {
  const QStringList layouts = filesOf(QStringLiteral("examples"), QStringLiteral("*.xtc"));
  if (layouts.isEmpty()) GTEST_SKIP() << "xtrkcad-common is not installed";
  int imported = 0, tracks = 0, joints = 0;
  for (const QString& path : layouts) {
    SCOPED_TRACE(path.toStdString());
    const LayoutConversion c = convertLayout(readAll(path));
    // A refused layout is accepted only when none of its tracks has a scale mapped to one of our
    // gauges; it is printed and skipped.
    if (!c.error.isEmpty()) {
      // Only layouts without any track of a gauge we have may be refused.
      bool anyKnown = false;
      for (const auto& t : c.layout.tracks) anyKnown = anyKnown || spurForScale(t.scale) >= 0;
      EXPECT_FALSE(anyKnown) << c.error.toStdString();
      std::cout << QFileInfo(path).fileName().toStdString() << ": " << c.error.toStdString() << "\n";
      continue;
    }
    ++imported;
    // MPoints is one flat array with AnzahlMpoints + 1 entries per track, and first[t] is where
    // track t's entries start: tracks with AnzahlMpoints 1 and 2 give first 0 and 2, and next ends
    // at 5.
    std::vector<int> first;
    int next = 0;
    for (const auto& r : c.plan.Tracks) {
      first.push_back(next);
      next += r.AnzahlMpoints + 1;
    }
    QHash<int, int> recordOfId;
    // Maps the XTrackCAD track ids that end links refer to onto record indices in c.layout.tracks.
    for (std::size_t r = 0; r < c.layout.tracks.size(); ++r) recordOfId.insert(c.layout.tracks[r].id, int(r));
    for (std::size_t r = 0; r < c.layout.tracks.size(); ++r) {
      // trackOfRecord is negative for a record that did not become a placed track; such records
      // are not checked.
      const int t = c.trackOfRecord[r];
      if (t < 0) continue;
      ++tracks;
      const PlanTrackRecord& rec = c.plan.Tracks[std::size_t(t)];
      ASSERT_TRUE(c.definitionOf(rec));
      const TrackDef& d = *c.definitionOf(rec);
      const auto& ends = c.layout.tracks[r].ends;
      for (std::size_t i = 0; i < ends.size(); ++i) {
        // The definition's point i is turned by the track's angle and moved to its position; it
        // must lie within 0.05 of XTrackCAD's end point i, scaled by 10.16 and shifted by c.ox,
        // with y counted from c.oy in the opposite direction.
        const QPointF p = RotatePoint(QPointF(d.Mpoints[i].X, d.Mpoints[i].Y), rec.Winkel) + QPointF(rec.PosX, rec.PosY);
        ASSERT_NEAR(p.x(), 10.16 * ends[i].x + c.ox, 0.05) << "track " << c.layout.tracks[r].id << " point " << i;
        ASSERT_NEAR(p.y(), c.oy - 10.16 * ends[i].y, 0.05) << "track " << c.layout.tracks[r].id << " point " << i;
        // A link to another imported track that links back is a joint to it.
        const int other = ends[i].link >= 0 ? recordOfId.value(ends[i].link, -1) : -1;
        // Some layouts link a piece to itself (insulating joints): no joint for those.
        if (other < 0 || other == int(r) || c.trackOfRecord[std::size_t(other)] < 0) continue;
        bool linksBack = false;
        // A joint is expected only when the other track also names this one among its links; a
        // one-way link is skipped.
        for (const auto& e : c.layout.tracks[std::size_t(other)].ends) linksBack = linksBack || e.link == c.layout.tracks[r].id;
        if (!linksBack) continue;
        // The entry of point i of track t must connect to the other track, and the other track's
        // entry at GLPunkt must point back to track t and point i, so each joint is recorded from
        // both sides.
        const PlanMPointRecord& m = c.plan.MPoints[std::size_t(first[std::size_t(t)]) + i];
        ASSERT_TRUE(m.Connect) << "track " << c.layout.tracks[r].id << " point " << i;
        ASSERT_EQ(m.GLIndex, c.trackOfRecord[std::size_t(other)]);
        const PlanMPointRecord& back = c.plan.MPoints[std::size_t(first[std::size_t(m.GLIndex)] + m.GLPunkt)];
        ASSERT_TRUE(back.Connect);
        ASSERT_EQ(back.GLIndex, t);
        ASSERT_EQ(int(back.GLPunkt), int(i));
        ++joints;
      }
    }
    // Definitions the layout import made itself, fixed ones and flex ones alike, must draw within
    // the same bound at every 15 degrees.
    for (const TrackDef& d : c.definitions)
      for (int w = 0; w < 360; w += 15) ASSERT_LE(drawing_check::railDeviation(d, float(w)), 1) << d.Bemerkung.toStdString() << " at " << w;
    for (const FlexDefinition& f : c.flexDefinitions)
      for (int w = 0; w < 360; w += 15) ASSERT_LE(drawing_check::railDeviation(f.def, float(w)), 1) << f.def.Bemerkung.toStdString() << " at " << w;
  }
  std::cout << "layouts imported " << imported << " of " << layouts.size() << ", tracks " << tracks << ", joints " << joints << "\n";
  // All but at most three of the example layouts must import.
  EXPECT_GE(imported, int(layouts.size()) - 3);
}

// The examples with elevations (DVRR, cascade, port_dinllean, psr, ...): every defined elevation
// arrives as the height of its point; and every example that imports can be checked.
TEST(XtrackcadRealFiles, DefinedElevationsArriveAndEveryImportedExampleCanBeChecked) {
  const QStringList layouts = filesOf(QStringLiteral("examples"), QStringLiteral("*.xtc"));
  if (layouts.isEmpty()) GTEST_SKIP() << "xtrkcad-common is not installed";
  int withHeights = 0, defined = 0, checked = 0;
  for (const QString& path : layouts) {
    SCOPED_TRACE(path.toStdString());
    const LayoutConversion c = convertLayout(readAll(path));
    if (!c.error.isEmpty()) continue;
    // One stored height per MPoints entry, which the size check below relies on before indexing
    // with first[t] + i.
    const std::vector<float> heights = storedEntryHeights(c.plan);
    // Only layouts whose conversion recorded heights are compared, but every layout that imports
    // still goes through the command below.
    if (c.summary.heights > 0) {
      ++withHeights;
      ASSERT_EQ(heights.size(), c.plan.MPoints.size());
      std::vector<int> first;
      int next = 0;
      for (const auto& r : c.plan.Tracks) {
        first.push_back(next);
        next += r.AnzahlMpoints + 1;
      }
      for (std::size_t r = 0; r < c.layout.tracks.size(); ++r) {
        const int t = c.trackOfRecord[r];
        if (t < 0) continue;
        const auto& ends = c.layout.tracks[r].ends;
        for (std::size_t i = 0; i < ends.size(); ++i) {
          // Ends with any other elevation kind need not carry a height.
          if (ends[i].elevation != kDefinedElevation) continue;
          ++defined;
          // XTrackCAD heights are in inches of 25.4 mm: a defined height of 2 must arrive as 50.8
          // within 0.1.
          EXPECT_NEAR(heights[std::size_t(first[std::size_t(t)]) + i], ends[i].height * 25.4, 0.1)
              << "track " << c.layout.tracks[r].id << " point " << i;
        }
      }
    }
    // The whole command: written, loaded with its library, checked (findings are no failure).
    TempDir dir;
    const QString plan = dir.file(QStringLiteral("plan.glp"));
    // Runs the import as the command line would, writing the plan and its library into the
    // temporary folder that the check then loads from.
    const BatchResult imported =
        importLayoutCommand({path, QStringLiteral("--out"), plan, QStringLiteral("--library-dir"), dir.path()});
    ASSERT_EQ(imported.exitCode, 0) << imported.error.toStdString();
    const BatchResult r = runPlanCheck(plan, dir.path(), PlanSettings{});
    // Exit code 1 is allowed because findings of the check are no failure; any other code means
    // the written plan could not be checked.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.exitCode << " " << r.error.toStdString();
    ++checked;
  }
  std::cout << "examples with elevations " << withHeights << ", defined elevations " << defined << ", checked "
            << checked << "\n";
  // At least six examples must carry heights, so the comparison above cannot pass without
  // comparing anything.
  EXPECT_GE(withHeights, 6);
}

// XTrackCAD's HOn3 example has 78 tracks of a gauge we do not have: the refusal says so, names the
// gauge and ours at its scale, and leaves out what is no track.
TEST(XtrackcadRealFiles, TheHOn3ExampleNamesItsGauge) {
  // The refusal must match word for word: the count of 78 HOn3 tracks, that gauge's scale and
  // track width, and the gauges there are at 1:87.
  const QString path = kData + QStringLiteral("/examples/laurel_hon3.xtc");
  if (!QFileInfo::exists(path)) GTEST_SKIP() << "xtrkcad-common is not installed";
  EXPECT_EQ(layoutFileRefusal(path),
            QStringLiteral("Der Gleisplan enthält keine Gleise, die übernommen werden können: 78 Gleise der Spur HOn3. "
                           "Die Spur HOn3 (1:87,1, 10,5 mm Spurweite) gibt es hier nicht; im Maßstab 1:87 gibt es nur "
                           "H0 (16,5 mm), H0m (12 mm), H0e (9 mm) und H0f (6,5 mm)."));
}
