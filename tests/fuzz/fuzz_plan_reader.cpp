// Feeds arbitrary bytes to the plan reader and to the loader. Whatever is read must write back and
// read again unchanged, and a load must leave every joint symmetric with one height; the design
// checks of what was loaded name only tracks the plan has, each once and ascending, with finite
// values.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>

#include "libraries/LibrarySet.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanBatch.h"
#include "plan/PlanFile.h"
#include "tools/DesignChecks.h"

namespace {
// Builds a straight of one line of length len and `points` points spaced len apart, each turned
// 15° more than the last. For len 20 and 3 points that gives x = 0, 20, 40 at 0°, 15°, 30°, and
// AnzahlMpoints 2. Like AnzahlMpoints, AnzahlLinien holds the last index.
TrackDef straightDef(float len, int points) {
  TrackDef d;
  d.Typ = 1;
  d.HatLinien = true;
  d.Linien = {{0, 0, len, 0, 0}};
  d.AnzahlLinien = 0;
  d.Mpoints.clear();
  for (int i = 0; i < points; ++i) d.Mpoints.push_back({len * float(i), 2, float(i * 15)});
  d.AnzahlMpoints = std::uint8_t(points - 1);
  return d;
}

// Supplies one loaded library with definitions 1..3 in memory, so loaded tracks can resolve
// without library files. dialogs is declared before libs, which is built from it.
struct Fixture {
  SilentDialogs dialogs;
  LibrarySet libs{dialogs};
  QTemporaryDir dir;
  QString path;
  Fixture() {
    GleisBibliothek lib;
    lib.BName = QStringLiteral("Testbibliothek");
    lib.Status = GleisBibliothek::kGeladen;
    lib.StartIndex = 1;
    lib.AllTracks = 3;
    libs.Biblios = {lib};
    libs.TrackDefs = {straightDef(40, 2), straightDef(8, 1), straightDef(20, 3)};
    libs.BibliosPresent = true;
    // The plan file that each input is written to before loading.
    path = QDir(dir.path()).filePath("f.glp");
  }
};

bool symmetric(const Plan& plan) {
  for (const Track& t : plan.Tracks)
    for (int i = 0; i <= t.AnzahlMpoints; ++i) {
      const MPoint& m = t.MPoints[std::size_t(i)];
      if (!m.Connect) continue;
      if (m.GLIndex < 0 || m.GLIndex >= plan.Trackanzahl()) return false;
      const Track& o = plan.Tracks[std::size_t(m.GLIndex)];
      if (m.GLPunkt > o.AnzahlMpoints) return false;
      const MPoint& b = o.MPoints[m.GLPunkt];
      if (!b.Connect || b.GLIndex != t.Index || b.GLPunkt != i) return false;
      if (b.Height != m.Height) return false;  // joined points share one height
    }
  return true;
}

// Each finding must name at least one track, in range and strictly ascending (so each track once),
// with a finite value and limit and non-empty text in both renderings.
bool soundFindings(const Plan& plan) {
  for (const CheckFinding& f : checkPlan(plan)) {
    if (f.tracks.empty() || !std::isfinite(f.value) || !std::isfinite(f.limit)) return false;
    for (std::size_t k = 0; k < f.tracks.size(); ++k) {
      if (f.tracks[k] < 0 || f.tracks[k] >= plan.Trackanzahl()) return false;
      if (k > 0 && f.tracks[k - 1] >= f.tracks[k]) return false;
    }
    if (checkLine(f).isEmpty() || findingText(f, plan).isEmpty()) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once and reused; each input overwrites the same plan file.
  static Fixture fx;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const PlanFileContents first = readPlanBytes(bytes);
  if (first.status != PlanReadStatus::Rejected) {
    (void)planFileToJson(first);
    // Only complete files are round-tripped: read Ok, with plan info and end flag, exactly
    // MpointMax + 1 points, and no points without tracks. An empty plan (both maxima -1) passes.
    if (first.status == PlanReadStatus::Ok && first.HasPlanInfo && first.HasEndFlag &&
        first.MPoints.size() == std::size_t(first.MpointMax + 1) && (first.TrackMax >= 0 || first.MpointMax < 0)) {
      const QByteArray again = writePlanBytes(first);
      const PlanFileContents second = readPlanBytes(again);
      if (second.status != PlanReadStatus::Ok || second.Tracks.size() != first.Tracks.size() ||
          second.MPoints != first.MPoints)
        std::abort();
      // Writing again must reproduce the first written bytes exactly.
      if (writePlanBytes(second) != again) std::abort();
    }
  }
  {
    // The scope closes the file so all bytes are on disk before LoadFile reads them.
    QFile f(fx.path);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(bytes);
  }
  Plan plan(fx.libs, fx.dialogs);
  plan.LoadFile(fx.path);
  if (!symmetric(plan)) std::abort();
  if (!soundFindings(plan)) std::abort();
  // Repair must keep the joints symmetric too.
  plan.RepairFile();
  if (!symmetric(plan)) std::abort();
  return 0;
}
