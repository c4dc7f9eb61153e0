/*
 * Converts XTrackCAD files into this program's formats and runs both conversions as batch
 * commands. convertParameterFile reads a parameter file's definitions, keeps those of a known
 * gauge that classify, and groups them into one catalogue library per scale. convertLayout reads a
 * layout's tracks and drops those that are unusable or outside the largest plan area. It shifts
 * the rest into plan coordinates, makes a flex definition or a shared sectional definition for
 * each track, joins end points from XTrackCAD's links and adds heights. The commands write the
 * results atomically, read them back, and remove what they wrote when any step fails.
 */
#include "interop/XtrackcadImport.h"

#include "base/CommandOperands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <algorithm>
#include <cmath>

#include "base/AtomicWrite.h"
#include "base/SystemErrorText.h"
#include "interop/XtrackcadGeometry.h"
#include "interop/XtrackcadHeights.h"
#include "libraries/LibraryFile.h"
#include "libraries/Spuren.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"

namespace xtrackcad {

void Summary::count(int typ) {
  // Relies on the kind codes from TypWeicheL to TypDreiwegweiche, and from TypKreuzungsweiche to
  // TypKreuzung, lying in unbroken ranges; any other code counts as sonstige.
  if (typ == TypGerade || typ == TypKurve || typ == TypFlexible) ++gleise;
  else if (typ >= TypWeicheL && typ <= TypDreiwegweiche) ++weichen;
  else if (typ >= TypKreuzungsweiche && typ <= TypKreuzung) ++kreuzungen;
  else ++sonstige;
}

QString Summary::line() const {
  // The read count is labelled as tracks for a layout and as definitions for a parameter file, and
  // the heights figure appears only for a layout.
  return QStringLiteral("Gelesen: %1 %2; Gleise: %3, Weichen: %4, Kreuzungen: %5, Sonstige: %6%7; ausgelassen: %8")
      .arg(read)
      .arg(layout ? QStringLiteral("Gleise") : QStringLiteral("Definitionen"))
      .arg(gleise)
      .arg(weichen)
      .arg(kreuzungen)
      .arg(sonstige)
      .arg(layout ? QStringLiteral("; Höhen: %1").arg(heights) : QString())
      .arg(skipped.text());
}

namespace {

constexpr int kMaxDefinitions = 32767;  // AllTracks is a signed 16-bit count

void applyTitle(TrackDef& d, const QString& title) {
  const TitleParts t = splitTitle(title);
  // Title parts are cut to the record's fixed field widths, so longer texts lose their tails.
  d.Bemerkung = t.description.left(TrackDef::kBemerkungWidth);
  d.BestNr = t.partNumber.left(TrackDef::kBestNrWidth);
}

void skipUnusable(SkipList& skipped, const Shape& s, bool layout) {
  // Called only after classify gave -1, so a complete shape with end points can only have failed
  // by having more than 8 of them.
  if (!s.complete || s.ends.empty())
    skipped.add(layout ? QStringLiteral("unvollständiges Gleis") : QStringLiteral("Definition ohne Endpunkte"),
                layout ? QStringLiteral("unvollständige Gleise") : QStringLiteral("Definitionen ohne Endpunkte"));
  else
    skipped.add(layout ? QStringLiteral("Gleis mit mehr als 8 Anschlüssen") : QStringLiteral("Definition mit mehr als 8 Anschlüssen"),
                layout ? QStringLiteral("Gleise mit mehr als 8 Anschlüssen") : QStringLiteral("Definitionen mit mehr als 8 Anschlüssen"));
}

// Why nothing could be taken over: "Der Gleisplan enthält keine Gleise, die übernommen werden
// können: 78 Gleise der Spur HOn3. Die Spur HOn3 (...) gibt es hier nicht; ..." `refused` counts
// the tracks left out by their reason; each scale without a gauge of ours is explained.
QString nothingImportable(const QString& what, const SkipList& refused, QStringList refusedScales) {
  // Nothing refused means the file simply held no tracks, and no reason is given.
  if (refused.total() == 0) return what + QStringLiteral(" enthält keine Gleise.");
  QString text =
      what + QStringLiteral(" enthält keine Gleise, die übernommen werden können: ") + refused.text() + QLatin1Char('.');
  // A scale is named once per refused track; each missing gauge is explained only once.
  refusedScales.removeDuplicates();
  for (const QString& scale : refusedScales) text += QLatin1Char(' ') + missingGaugeText(scale);
  return text;
}

// The tolerance is inclusive: a difference of exactly tol still counts as near.
bool near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

// Same kind, same texts, and every element within 0.01 plan units and 0.01°.
bool sameShape(const TrackDef& a, const TrackDef& b) {
  constexpr float d = 0.01f;
  // Counts and flags are compared first, so the element loops below index both definitions within
  // the same sizes; texts must match exactly, so equal geometry with different titles is never
  // shared.
  if (a.Typ != b.Typ || a.Spur != b.Spur || a.Bemerkung != b.Bemerkung || a.BestNr != b.BestNr ||
      a.AnzahlMpoints != b.AnzahlMpoints || a.Linien.size() != b.Linien.size() || a.Bogen.size() != b.Bogen.size() ||
      a.HatLinien != b.HatLinien || a.HatBogen != b.HatBogen || a.Schwellenlinien != b.Schwellenlinien ||
      a.BettStart != b.BettStart)
    return false;
  for (std::size_t i = 0; i < a.Mpoints.size(); ++i) {
    const auto &p = a.Mpoints[i], &q = b.Mpoints[i];
    if (!near(p.X, q.X, d) || !near(p.Y, q.Y, d) || !near(p.Winkel, q.Winkel, d)) return false;
  }
  for (std::size_t i = 0; i < a.Linien.size(); ++i) {
    const auto &p = a.Linien[i], &q = b.Linien[i];
    if (p.Farbe != q.Farbe || !near(p.X1, q.X1, d) || !near(p.Y1, q.Y1, d) || !near(p.X2, q.X2, d) || !near(p.Y2, q.Y2, d))
      return false;
  }
  for (std::size_t i = 0; i < a.Bogen.size(); ++i) {
    const auto &p = a.Bogen[i], &q = b.Bogen[i];
    if (p.Farbe != q.Farbe || !near(p.Radius, q.Radius, d) || !near(p.X, q.X, d) || !near(p.Y, q.Y, d) ||
        !near(p.StartWinkel, q.StartWinkel, d) || !near(p.EndWinkel, q.EndWinkel, d))
      return false;
  }
  // Winkel is compared as a plain number, with no wrap at 360°.
  return near(a.Winkel, b.Winkel, d);
}

// The start s of the stretch [s, s + width] of one axis that holds the most tracks whole (a track
// counts when its extent lies within it); on a tie the smallest s. Tracks as [low, high] extents.
double fullestStretch(const std::vector<std::pair<double, double>>& extents, double width) {
  // Sweeps the candidate starts from the largest low end down. Each track is added to a Fenwick
  // tree over its high end once its low end is at or past the candidate. A prefix count then gives
  // the tracks lying wholly in [start, start + width].
  std::vector<std::size_t> byLow(extents.size());
  for (std::size_t i = 0; i < byLow.size(); ++i) byLow[i] = i;
  std::sort(byLow.begin(), byLow.end(), [&](std::size_t a, std::size_t b) { return extents[a].first < extents[b].first; });
  std::vector<double> highs;
  for (const auto& e : extents) highs.push_back(e.second);
  std::sort(highs.begin(), highs.end());
  // Distinct sorted high ends give the tree's positions; equal highs share one slot.
  highs.erase(std::unique(highs.begin(), highs.end()), highs.end());
  // Counts of the tracks from the candidate on (by their low end) whose high end is at most a value.
  std::vector<int> tree(highs.size() + 1, 0);
  auto add = [&](double high) {
    // lower_bound finds the high's own slot, made 1-based; k & (~k + 1) is k's lowest set bit, the
    // Fenwick step.
    for (std::size_t k = std::size_t(std::lower_bound(highs.begin(), highs.end(), high) - highs.begin()) + 1;
         k < tree.size(); k += k & (~k + 1))
      ++tree[k];
  };
  auto countUpTo = [&](double high) {
    int n = 0;
    // upper_bound counts the distinct highs at most `high`, which is the 1-based prefix end of the
    // sum.
    for (std::size_t k = std::size_t(std::upper_bound(highs.begin(), highs.end(), high) - highs.begin()); k > 0;
         k -= k & (~k + 1))
      n += tree[k];
    return n;
  };
  // Empty input returns 0; a bestCount of -1 makes the first candidate win.
  double best = extents.empty() ? 0 : extents[byLow.front()].first;
  int bestCount = -1;
  for (std::size_t i = byLow.size(); i-- > 0;) {
    const double start = extents[byLow[i]].first;
    add(extents[byLow[i]].second);
    // Tracks that start at the same place are all counted before the stretch is.
    if (i > 0 && extents[byLow[i - 1]].first == start) continue;
    const int count = countUpTo(start + width);
    // Using >= while walking downward lets a later, smaller start win a tie. Example: extents
    // [0,10], [5,20], [50,60] with width 20 give counts 1 at 50, 1 at 5 and 2 at 0, so 0 is
    // returned.
    if (count >= bestCount) {
      bestCount = count;
      best = start;
    }
  }
  return best;
}

// A coarse key for definitions that may share: kind, point count and where the last point lies.
QString shapeKey(const TrackDef& d) {
  // The key only narrows the search: sameShape decides, and definitions with different keys are
  // never compared. The last point is rounded to whole plan units.
  const DefMPoint& m = d.Mpoints.back();
  return QStringLiteral("%1/%2/%3/%4/%5").arg(d.Typ).arg(d.AnzahlMpoints).arg(std::lround(m.X)).arg(std::lround(m.Y)).arg(d.Linien.size());
}

// The centre line of a flex track from its end point 0 to its end point 1; empty when it has none.
FlexPath flexPathOf(const Shape& s) {
  FlexPath path;
  // Only a complete two-ended shape with pieces has a flex path; anything else gives an empty
  // path.
  if (!s.complete || s.ends.size() != 2 || s.pieces.empty()) return path;
  QPointF at = s.ends[0].p;
  for (const Piece& p : s.pieces) {
    FlexPart part;
    part.length = p.length();
    // !(length > 0) also skips a NaN length, so degenerate pieces add nothing and do not move
    // `at`.
    if (!(part.length > 0)) continue;
    if (!p.arc) {
      // A straight runs from whichever end lies nearer the position reached so far, and its
      // heading turns by 180° when it is run from b to a.
      const bool forward = QLineF(p.a, at).length() <= QLineF(p.b, at).length();
      part.start = forward ? p.a : p.b;
      part.heading = norm360(p.directionAt(0) + (forward ? 0 : 180));
    } else {
      // An arc is measured counter-clockwise; the track runs either way along it.
      const bool forward = QLineF(p.pointAt(0), at).length() <= QLineF(p.pointAt(part.length), at).length();
      part.start = forward ? p.pointAt(0) : p.pointAt(part.length);
      part.heading = forward ? p.directionAt(0) : norm360(p.directionAt(part.length) + 180);
      // Curvature is +1/r when the arc is run counter-clockwise as measured and -1/r when it is
      // run backwards.
      part.curvature = (forward ? 1.0 : -1.0) / p.r;
    }
    // Each part starts where the previous one ended, so the parts chain from end point 0 onwards.
    at = part.end();
    path.parts.push_back(part);
  }
  return path;
}

}  // namespace

const TrackDef* LayoutConversion::definitionOf(const PlanTrackRecord& record) const {
  // TrackBiblioIndex is 1-based; the guard below keeps k from being used when the index is 0 or
  // negative.
  const std::size_t k = std::size_t(record.TrackBiblioIndex) - 1;
  if (record.TrackBiblioIndex < 1) return nullptr;
  // Flex records look in flexDefinitions; every other library number looks in the layout's
  // sectional definitions.
  if (record.BiblioIndex == kFlexLibraryNumber) return k < flexDefinitions.size() ? &flexDefinitions[k].def : nullptr;
  return k < definitions.size() ? &definitions[k] : nullptr;
}

CatalogueConversion convertParameterFile(const QByteArray& bytes, const QString& scale) {
  CatalogueConversion c;
  // What one library holds, counted per scale we import while the file is read.
  auto limit = [perScale = QHash<QString, int>(), scale](const Definition& def) mutable -> QString {
    if ((!scale.isEmpty() && def.scale != scale) || spurForScale(def.scale) < 0) return {};
    if (++perScale[def.scale] > kMaxDefinitions)
      return QStringLiteral("Die Spur %1 hat mehr als %2 Definitionen; eine Gleisbibliothek fasst nicht mehr.")
          .arg(def.scale)
          .arg(kMaxDefinitions);
    return {};
  };
  const ParameterFile f = readParameterFile(bytes, limit);
  if (f.error.failed()) {
    c.error = f.error.text();
    return c;
  }
  c.contents = f.contents;
  c.summary.read = f.recordsRead;
  c.summary.skipped = f.skipped;
  SkipList refused;  // definitions left out, by reason
  QStringList refusedScales;
  for (const Definition& def : f.definitions) {
    // With a scale given, definitions of all other scales are skipped.
    if (!scale.isEmpty() && def.scale != scale) {
      c.summary.skipped.add(QStringLiteral("Definition einer anderen Spur"), QStringLiteral("Definitionen anderer Spuren"));
      continue;
    }
    const int spur = spurForScale(def.scale);
    if (spur < 0) {
      // Refusals go both into the summary and into `refused`, which explains an empty result.
      for (SkipList* list : {&c.summary.skipped, &refused})
        list->add(QStringLiteral("Definition der Spur ") + def.scale, QStringLiteral("Definitionen der Spur ") + def.scale);
      refusedScales << def.scale;
      continue;
    }
    const Shape shape = shapeOfDefinition(def);
    const int typ = classify(shape);
    if (typ < 0) {
      for (SkipList* list : {&c.summary.skipped, &refused}) skipUnusable(*list, shape, false);
      continue;
    }
    TrackDef d = buildCatalogueDefinition(shape, typ, spur);
    applyTitle(d, def.title);
    CatalogueLibrary* lib = nullptr;
    // The library is looked up again for each definition, so a push_back that moves the vector
    // leaves no stale pointer.
    for (auto& l : c.libraries)
      if (l.scale == def.scale) lib = &l;
    if (!lib) {
      c.libraries.push_back({def.scale, {}});
      lib = &c.libraries.back();
    }
    // The cap is checked again on the definitions actually kept; on error every library is
    // dropped, so no partial result is returned.
    if (int(lib->definitions.size()) >= kMaxDefinitions) {
      c.error = QStringLiteral("Die Spur %1 hat mehr als %2 Definitionen; eine Gleisbibliothek fasst nicht mehr.")
                    .arg(def.scale)
                    .arg(kMaxDefinitions);
      c.libraries.clear();
      return c;
    }
    lib->definitions.push_back(std::move(d));
    c.summary.count(typ);
  }
  // Only when no scale produced a library is the whole file refused, with the reasons gathered in
  // `refused`.
  if (c.libraries.empty()) c.error = nothingImportable(QStringLiteral("Die Datei"), refused, refusedScales);
  return c;
}

LayoutConversion convertLayout(const QByteArray& bytes) {
  LayoutConversion c;
  c.summary.layout = true;
  // What a plan holds, counted over the pieces of a scale we import while the file is read.
  c.layout = readLayout(bytes, [tracks = 0, points = 0](const LayoutTrack& t) mutable -> QString {
    if (spurForScale(t.scale) < 0) return {};
    if (++tracks > Plan::kMaxTracks)
      return QStringLiteral("Der Gleisplan hat mehr als %1 Gleise; eine Plandatei fasst nicht mehr.").arg(Plan::kMaxTracks);
    points += int(t.ends.size());
    if (points > Plan::kMaxConnectionPoints)
      return QStringLiteral("Der Gleisplan hat mehr als %1 Anschlusspunkte; eine Plandatei fasst nicht mehr.")
          .arg(Plan::kMaxConnectionPoints);
    return {};
  });
  const Layout& layout = c.layout;
  if (layout.error.failed()) {
    c.error = layout.error.text();
    return c;
  }
  c.summary.read = layout.recordsRead;
  c.summary.skipped = layout.skipped;

  // The extent starts inverted, so the first extendBounds call sets it.
  struct Accepted {
    std::size_t record;
    Shape shape;
    int typ;
    int spur;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;  // its extent
  };
  std::vector<Accepted> readable;
  SkipList refused;  // tracks left out, by reason
  QStringList refusedScales;
  c.trackOfRecord.assign(layout.tracks.size(), -1);
  bool anySectional = false, anyFlex = false;
  for (std::size_t i = 0; i < layout.tracks.size(); ++i) {
    const LayoutTrack& t = layout.tracks[i];
    const int spur = spurForScale(t.scale);
    if (spur < 0) {
      for (SkipList* list : {&c.summary.skipped, &refused})
        list->add(QStringLiteral("Gleis der Spur ") + t.scale, QStringLiteral("Gleise der Spur ") + t.scale);
      refusedScales << t.scale;
      continue;
    }
    // A zero offset leaves positions in plan units without offset; the real offset is applied once
    // the kept extent is known.
    Shape shape = shapeOfTrack(t, Transform{});
    const int typ = shape.complete ? classify(shape) : -1;
    if (typ < 0) {
      for (SkipList* list : {&c.summary.skipped, &refused}) skipUnusable(*list, shape, true);
      continue;
    }
    // A plan file holds flex pieces bent no tighter than a radius of one plan unit (2,5 mm); a
    // tighter one would be written but never read back.
    if (t.kind != LayoutTrack::Turnout) {
      const FlexPath flex = flexPathOf(shape);
      // A curvature above 1 per plan unit is a radius under one plan unit; !(… <= 1) also refuses
      // a NaN curvature.
      if (std::any_of(flex.parts.begin(), flex.parts.end(), [](const FlexPart& part) { return !(std::fabs(part.curvature) <= 1); })) {
        for (SkipList* list : {&c.summary.skipped, &refused})
          list->add(QStringLiteral("Gleis mit einem Radius unter 2,5 mm"), QStringLiteral("Gleise mit einem Radius unter 2,5 mm"));
        continue;
      }
    }
    Accepted a{i, std::move(shape), typ, spur};
    // The extent is widened by a margin that grows with the gauge's Spurweite, so it covers more
    // than the bare centre line.
    extendBounds(a.shape, Spuren()[std::size_t(spur)].Spurweite / 50.0 + 2, a.minX, a.minY, a.maxX, a.maxY);
    readable.push_back(std::move(a));
  }
  if (readable.empty()) {
    c.error = nothingImportable(QStringLiteral("Der Gleisplan"), refused, refusedScales);
    return c;
  }

  // A plan holds positions up to kFarthestPosition (the largest plan, 100 m); the extent starts 40
  // plan units from the top and left edges. XTrackCAD's coordinates reach further: of pieces spread
  // wider than that, the stretch holding the most of them is kept and the others are left out.
  const double reach = kFarthestPosition - 40;
  std::vector<std::pair<double, double>> xs, ys;
  for (const Accepted& a : readable) {
    xs.emplace_back(a.minX, a.maxX);
    ys.emplace_back(a.minY, a.maxY);
  }
  // The x and y stretches are chosen independently, and a track is kept only when it lies inside
  // both, so fewer tracks may remain than either stretch counted.
  const double left = fullestStretch(xs, reach);
  const double top = fullestStretch(ys, reach);
  std::vector<Accepted> accepted;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (Accepted& a : readable) {
    if (a.minX < left || a.maxX > left + reach || a.minY < top || a.maxY > top + reach) {
      for (SkipList* list : {&c.summary.skipped, &refused})
        list->add(QStringLiteral("Gleis außerhalb der größten Planfläche (100 m × 100 m)"),
                  QStringLiteral("Gleise außerhalb der größten Planfläche (100 m × 100 m)"));
      continue;
    }
    minX = std::min(minX, a.minX);
    minY = std::min(minY, a.minY);
    maxX = std::max(maxX, a.maxX);
    maxY = std::max(maxY, a.maxY);
    accepted.push_back(std::move(a));
  }
  if (accepted.empty()) {
    c.error = nothingImportable(QStringLiteral("Der Gleisplan"), refused, refusedScales);
    return c;
  }
  // Checked again after area filtering, because the count while reading included tracks refused
  // later.
  if (int(accepted.size()) > Plan::kMaxTracks) {
    c.error = QStringLiteral("Der Gleisplan hat %1 Gleise; eine Plandatei fasst höchstens %2.").arg(accepted.size()).arg(Plan::kMaxTracks);
    return c;
  }
  // The tracks' extent starts 40 plan units from the top and left edges.
  c.ox = 40 - minX;
  c.oy = 40 - minY;
  const QPointF offset(c.ox, c.oy);

  QHash<QString, std::vector<int>> candidates;
  // Maps XTrackCAD ids to plan track indices. Each accepted track gets exactly one plan record, in
  // order, so a plan index is also the track's index in `accepted`, which the link pass relies on.
  QHash<int, int> indexOfId;
  int points = 0;
  for (const Accepted& a : accepted) {
    // A shifted copy of the shape is used; a.shape keeps the unshifted coordinates.
    Shape s = a.shape;
    for (auto& e : s.ends) e.p += offset;
    for (auto& p : s.pieces) {
      p.a += offset;
      p.b += offset;
      p.c += offset;
    }
    const LayoutTrack& t = layout.tracks[a.record];
    // Turnouts never become flex pieces; other tracks do when they have a two-ended centre line.
    const FlexPath flex = t.kind == LayoutTrack::Turnout ? FlexPath() : flexPathOf(s);
    if (!flex.empty()) {
      if (int(c.flexDefinitions.size()) >= kMaxDefinitions) {
        c.error = QStringLiteral("Der Gleisplan braucht mehr als %1 Flexgleise; eine Gleisbibliothek fasst nicht mehr.")
                      .arg(kMaxDefinitions);
        return c;
      }
      const QString remark = t.kind == LayoutTrack::Easement ? QStringLiteral("Übergangsbogen") : QStringLiteral("Flexgleis");
      // buildFlexPiece supplies both the definition and the placement that reproduces the path.
      const PlacedFlexPiece piece = buildFlexPiece(FlexTemplate::standard(a.spur, remark), flex);
      c.flexDefinitions.push_back(piece.definition);
      PlanTrackRecord r;
      r.BiblioIndex = kFlexLibraryNumber;
      // After push_back the size is the new definition's 1-based index.
      r.TrackBiblioIndex = std::int16_t(c.flexDefinitions.size());
      r.PosX = piece.PosX;
      r.PosY = piece.PosY;
      r.Winkel = std::int16_t(piece.Winkel);
      r.Tunnel = t.hidden;
      // AnzahlMpoints is the point count minus one, so 1 means the two ends counted below.
      r.AnzahlMpoints = 1;
      c.trackOfRecord[a.record] = int(c.plan.Tracks.size());
      indexOfId.insert(t.id, int(c.plan.Tracks.size()));
      c.plan.Tracks.push_back(r);
      points += 2;
      c.summary.count(TypFlexible);
      anyFlex = true;
      continue;
    }
    anySectional = true;
    // The same origin and whole-degree angle go into both the definition and the record, so the
    // placed track reproduces the shape.
    const int w = placedWinkel(s);
    TrackDef d = buildDefinition(s, a.typ, a.spur, s.ends[0].p, w);
    if (t.kind == LayoutTrack::Turnout) applyTitle(d, t.title);
    else d.Bemerkung = t.kind == LayoutTrack::Easement ? QStringLiteral("Übergangsbogen") : QStringLiteral("Flexgleis");
    int defIndex = -1;
    const QString key = shapeKey(d);
    // Only definitions under the same coarse key are compared; the first exact match is reused.
    for (int k : candidates.value(key))
      if (sameShape(c.definitions[std::size_t(k)], d)) {
        defIndex = k;
        break;
      }
    if (defIndex < 0) {
      if (int(c.definitions.size()) >= kMaxDefinitions) {
        c.error = QStringLiteral("Der Gleisplan braucht mehr als %1 verschiedene Gleise; eine Gleisbibliothek fasst nicht mehr.")
                      .arg(kMaxDefinitions);
        return c;
      }
      defIndex = int(c.definitions.size());
      candidates[key].push_back(defIndex);
      c.definitions.push_back(std::move(d));
    }
    PlanTrackRecord r;
    r.BiblioIndex = kLayoutLibraryNumber;
    // Library indices are 1-based.
    r.TrackBiblioIndex = std::int16_t(defIndex + 1);
    r.PosX = float(s.ends[0].p.x());
    r.PosY = float(s.ends[0].p.y());
    r.Winkel = std::int16_t(w);
    r.Tunnel = t.hidden;
    r.AnzahlMpoints = std::uint8_t(s.ends.size() - 1);
    c.trackOfRecord[a.record] = int(c.plan.Tracks.size());
    indexOfId.insert(t.id, int(c.plan.Tracks.size()));
    c.plan.Tracks.push_back(r);
    points += int(s.ends.size());
    c.summary.count(a.typ);
  }
  // Connection points are totalled over both kinds of track and checked once all records are made.
  if (points > Plan::kMaxConnectionPoints) {
    c.error = QStringLiteral("Der Gleisplan hat %1 Anschlusspunkte; eine Plandatei fasst höchstens %2.").arg(points).arg(Plan::kMaxConnectionPoints);
    return c;
  }

  // Joints from XTrackCAD's links, both sides. A link names the other track; its point is the one
  // that links back and lies nearest.
  std::vector<int> firstPoint;
  // firstPoint holds each track's first index in MPoints, since a track owns AnzahlMpoints + 1
  // consecutive points.
  int next = 0;
  for (const auto& r : c.plan.Tracks) {
    firstPoint.push_back(next);
    next += r.AnzahlMpoints + 1;
  }
  // Every point starts unconnected; unmatched links leave points this way.
  c.plan.MPoints.assign(std::size_t(next), PlanMPointRecord{false, kNoTrack, 0});
  for (std::size_t ai = 0; ai < accepted.size(); ++ai) {
    const Accepted& a = accepted[ai];
    const LayoutTrack& t = layout.tracks[a.record];
    const int self = int(ai);
    for (std::size_t i = 0; i < t.ends.size(); ++i) {
      PlanMPointRecord& mine = c.plan.MPoints[std::size_t(firstPoint[std::size_t(self)]) + i];
      // Skipped when the point was already joined from the other side, has no link, or links to a
      // track that was not accepted.
      if (mine.Connect || t.ends[i].link < 0 || !indexOfId.contains(t.ends[i].link)) continue;
      const int other = indexOfId.value(t.ends[i].link);
      if (other == self) continue;
      // `other` is a plan index, which equals the track's index in `accepted`.
      const LayoutTrack& o = layout.tracks[accepted[std::size_t(other)].record];
      int best = -1;
      double bestDist = 0;
      for (std::size_t k = 0; k < o.ends.size(); ++k) {
        // Only the other track's free points that link back to this track are candidates. The
        // nearest by XTrackCAD's own coordinates wins, so when two tracks are linked twice each
        // end pairs with the close one.
        if (o.ends[k].link != t.id || c.plan.MPoints[std::size_t(firstPoint[std::size_t(other)]) + k].Connect) continue;
        const double dd = std::hypot(o.ends[k].x - t.ends[i].x, o.ends[k].y - t.ends[i].y);
        if (best < 0 || dd < bestDist) {
          best = int(k);
          bestDist = dd;
        }
      }
      if (best < 0) continue;
      PlanMPointRecord& theirs = c.plan.MPoints[std::size_t(firstPoint[std::size_t(other)] + best)];
      // Both sides are set together, so the other track's pass finds its point already connected
      // and skips it.
      mine = PlanMPointRecord{true, std::int16_t(other), std::uint8_t(best)};
      theirs = PlanMPointRecord{true, std::int16_t(self), std::uint8_t(i)};
    }
  }

  c.plan.Libraries.clear();
  // The layout library's name stays empty here and is filled in by the command once the library
  // file has a name.
  if (anySectional) c.plan.Libraries.push_back(PlanLibraryEntry{kLayoutLibraryNumber, QString()});
  if (anyFlex) {
    c.plan.Libraries.push_back(PlanLibraryEntry{kFlexLibraryNumber, kFlexLibraryName});
    std::vector<const FlexDefinition*> refs;
    for (const FlexDefinition& d : c.flexDefinitions) refs.push_back(&d);
    setPlanSection(c.plan.Sections, PlanSectionType::FlexDefinitions, flexSectionBytes(refs));
  }
  c.plan.Version = kPlanVersion;
  // The Max fields hold last indices. At least one library exists because accepted is not empty,
  // and each accepted track sets anySectional or anyFlex.
  c.plan.BiblioMax = std::int16_t(c.plan.Libraries.size() - 1);
  c.plan.TrackMax = std::int16_t(c.plan.Tracks.size() - 1);
  c.plan.MpointMax = std::int16_t(next - 1);
  c.plan.HasPlanInfo = true;
  c.plan.Info.ExtentX = float(maxX - minX);
  c.plan.Info.ExtentY = float(maxY - minY);
  // The view is the extent plus 40 plan units on each side, capped to fit a signed 16-bit field.
  c.plan.Info.ViewWidth = std::int16_t(std::min(32767.0, std::ceil(maxX - minX + 80)));
  c.plan.Info.ViewHeight = std::int16_t(std::min(32767.0, std::ceil(maxY - minY + 80)));
  c.plan.HasGrundplatte = true;
  c.plan.HasEndFlag = true;
  c.plan.Vollstaendig = true;
  // Heights come last because the joint network needs the finished tracks, joints and definitions.
  c.summary.heights = takeElevations(
      c.plan, [&c](const PlanTrackRecord& r) { return c.definitionOf(r); }, c.layout, c.trackOfRecord);
  return c;
}

QString libraryFileName(const QString& name) {
  // Control characters and characters Windows refuses in file names become '_'; leading dots are
  // replaced so the file is not hidden. Example: " a/b " gives "a_b.bbl".
  QString n = name.trimmed();
  for (QChar& ch : n)
    if (ch.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(ch)) ch = QLatin1Char('_');
  while (n.startsWith(QLatin1Char('.'))) n[0] = QLatin1Char('_');
  if (n.isEmpty()) n = QStringLiteral("Import");
  return n + QStringLiteral(".bbl");
}

QString uniqueLibraryName(const QString& wanted, const QString& dir, const QStringList& taken) {
  QString base;
  // simplified() collapses whitespace, and control characters are then dropped.
  for (QChar ch : wanted.simplified())
    if (ch.unicode() >= 32) base += ch;
  base = base.trimmed();
  if (base.isEmpty()) base = QStringLiteral("Import");

  QStringList names = taken;
  QStringList files;
  const QDir d(dir);
  // Names come from the headers of the folder's readable .bbl files; file names are lowercased so
  // clashes are found regardless of case.
  for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    files << f.toLower();
    if (!f.endsWith(QLatin1String(".bbl"), Qt::CaseInsensitive)) continue;
    QFile file(d.filePath(f));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const LibraryFileContents c = readLibraryBytes(file.read(kLibraryHeaderSize), false);
    if (c.status == LibraryReadStatus::Ok) names << c.header.BName.trimmed();
  }
  // Names already handed out in this run count as taken even before their files exist.
  for (const QString& t : taken) files << libraryFileName(t).toLower();
  for (int k = 1;; ++k) {
    const QString suffix = k == 1 ? QString() : QStringLiteral(" %1").arg(k);
    // The base is cut so the name with its suffix fits the header field. Example: with "Gleise"
    // taken, the second try gives "Gleise 2".
    const QString name = base.left(LibraryHeader::kBNameWidth - int(suffix.size())).trimmed() + suffix;
    if (!names.contains(name) && !files.contains(libraryFileName(name).toLower())) return name;
  }
}

namespace {

BatchResult fail(int code, const QString& message) {
  BatchResult r;
  r.exitCode = code;
  r.error = message;
  return r;
}

// The input file, mapped rather than copied where the system allows it.
class InputFile {
 public:
  explicit InputFile(const QString& path) : file_(path) {
    if (!QFileInfo(path).isFile()) {
      error_ = QStringLiteral("Die Datei %1 ist nicht vorhanden.").arg(path);
      return;
    }
    if (!file_.open(QIODevice::ReadOnly)) {
      error_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, fileErrorText(file_));
      return;
    }
    const qint64 size = file_.size();
    if (size == 0) return;
    // fromRawData does not copy: the bytes stay valid only while file_ keeps the mapping, so the
    // InputFile must outlive every use of bytes(). An empty file leaves bytes_ empty.
    if (const uchar* mapped = file_.map(0, size)) {
      bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size));
    } else {
      bytes_ = file_.readAll();
    }
  }
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  const QByteArray& bytes() const { return bytes_; }

 private:
  QFile file_;
  QByteArray bytes_;
  QString error_;
};

// A written library read back: what the import reports as done must load.
bool readsBackAsLibrary(const QString& path, std::size_t records) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // The check compares the status and the record count, not the contents.
  const LibraryFileContents back = readLibraryBytes(f.readAll());
  return back.status == LibraryReadStatus::Ok && back.records.size() == records;
}

bool readsBackAsPlan(const QString& path, const PlanFileContents& written) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const PlanFileContents back = readPlanBytes(f.readAll());
  // The read-back is checked by status and by its track and point counts.
  return back.status == PlanReadStatus::Ok && back.Tracks.size() == written.Tracks.size() &&
         back.MPoints.size() == written.MPoints.size();
}

void removeAll(const QStringList& written) {
  for (const QString& f : written) QFile::remove(f);
}

}  // namespace

QString layoutFileRefusal(const QString& path) {
  const InputFile file(path);
  if (!file.ok()) return file.error();
  // Runs the whole conversion only for its message; an empty string means the layout can be
  // imported.
  return convertLayout(file.bytes()).error;
}

BatchResult importParameterFileCommand(const QStringList& operands) {
  // --out is required and --scale is optional; an empty --scale imports every known scale.
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--out"), QStringLiteral("--scale")});
  if (!o.error.isEmpty()) return fail(ImportUsage, o.error + QLatin1Char('\n') + QStringLiteral("Aufruf: kestrin ") + kImportXtpUsage);
  if (o.positional.size() != 1 || o.options.value(QStringLiteral("--out")).isEmpty())
    return fail(ImportUsage, QStringLiteral("--import-xtp erwartet eine Datei und --out mit dem Zielordner.\nAufruf: kestrin ") + kImportXtpUsage);
  const QString input = o.positional.first();
  const QString dir = o.options.value(QStringLiteral("--out"));
  const InputFile file(input);
  if (!file.ok()) return fail(ImportNothing, file.error());
  const CatalogueConversion c = convertParameterFile(file.bytes(), o.options.value(QStringLiteral("--scale")));
  if (!c.error.isEmpty()) return fail(ImportNothing, input + QStringLiteral(": ") + c.error);
  // The folder is checked only after conversion, so problems with the input file are reported
  // first.
  if (!QFileInfo(dir).isDir()) return fail(ImportNotWritable, QStringLiteral("Der Ordner %1 existiert nicht.").arg(dir));

  // Libraries are named from the file's contents text, or from the input file's base name when
  // that is empty.
  const QString wanted = c.contents.isEmpty() ? QFileInfo(input).completeBaseName() : c.contents;
  QStringList names, written;
  for (const CatalogueLibrary& lib : c.libraries) {
    const QString name = uniqueLibraryName(wanted, dir, names);
    names << name;
    const QString path = QDir(dir).filePath(libraryFileName(name));
    QString reason;
    // An existing file is refused rather than overwritten.
    if (QFileInfo::exists(path) || !writeFileAtomically(path, writeLibraryBytes(LibraryHeader::forNewLibrary(name, int(lib.definitions.size())), lib.definitions), &reason)) {
      // Libraries already written for other scales are removed, so the command leaves either all
      // of them or none.
      removeAll(written);
      return fail(ImportNotWritable, QStringLiteral("Die Gleisbibliothek %1 konnte nicht geschrieben werden. %2").arg(path, reason));
    }
    written << path;
    if (!readsBackAsLibrary(path, lib.definitions.size())) {
      removeAll(written);
      return fail(ImportNotWritable, QStringLiteral("Die geschriebene Gleisbibliothek %1 ist beim Lesen beschädigt.").arg(path));
    }
  }
  BatchResult r;
  r.out = (c.summary.line() + QLatin1Char('\n')).toUtf8();
  return r;
}

BatchResult importLayoutCommand(const QStringList& operands) {
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--out"), QStringLiteral("--library-dir")});
  if (!o.error.isEmpty()) return fail(ImportUsage, o.error + QLatin1Char('\n') + QStringLiteral("Aufruf: ferolin ") + kImportXtcUsage);
  if (o.positional.size() != 1 || o.options.value(QStringLiteral("--out")).isEmpty() ||
      o.options.value(QStringLiteral("--library-dir")).isEmpty())
    return fail(ImportUsage, QStringLiteral("--import-xtc erwartet einen Gleisplan, --out und --library-dir.\nAufruf: ferolin ") + kImportXtcUsage);
  const QString input = o.positional.first();
  const QString planPath = o.options.value(QStringLiteral("--out"));
  const QString dir = o.options.value(QStringLiteral("--library-dir"));
  const InputFile file(input);
  if (!file.ok()) return fail(ImportNothing, file.error());
  LayoutConversion c = convertLayout(file.bytes());
  if (!c.error.isEmpty()) return fail(ImportNothing, input + QStringLiteral(": ") + c.error);
  if (!QFileInfo(dir).isDir()) return fail(ImportNotWritable, QStringLiteral("Der Ordner %1 existiert nicht.").arg(dir));

  // The layout's library holds its sectional pieces; a layout of flex track alone needs none.
  QString libPath, reason;
  // Only sectional pieces need a library; a layout of flex track alone writes just the plan.
  if (!c.definitions.empty()) {
    const QString name = uniqueLibraryName(QFileInfo(input).completeBaseName(), dir);
    libPath = QDir(dir).filePath(libraryFileName(name));
    if (QFileInfo::exists(libPath) ||
        !writeFileAtomically(libPath, writeLibraryBytes(LibraryHeader::forNewLibrary(name, int(c.definitions.size())), c.definitions), &reason))
      return fail(ImportNotWritable, QStringLiteral("Die Gleisbibliothek %1 konnte nicht geschrieben werden. %2").arg(libPath, reason));
    if (!readsBackAsLibrary(libPath, c.definitions.size())) {
      QFile::remove(libPath);
      return fail(ImportNotWritable, QStringLiteral("Die geschriebene Gleisbibliothek %1 ist beim Lesen beschädigt.").arg(libPath));
    }
    // The plan's entry for the layout library now names the file just written.
    for (PlanLibraryEntry& e : c.plan.Libraries)
      if (e.Number == kLayoutLibraryNumber) e.Name = name;
  }
  if (!writeFileAtomically(planPath, writePlanBytes(c.plan), &reason)) {
    // A plan that fails to write takes its new library with it.
    if (!libPath.isEmpty()) QFile::remove(libPath);
    return fail(ImportNotWritable, QStringLiteral("Der Gleisplan %1 konnte nicht geschrieben werden. %2").arg(planPath, reason));
  }
  // Reported as done only when Ferolin will read it: a plan it took as damaged once left here.
  if (!readsBackAsPlan(planPath, c.plan)) {
    QFile::remove(planPath);
    if (!libPath.isEmpty()) QFile::remove(libPath);
    return fail(ImportNotWritable, QStringLiteral("Der geschriebene Gleisplan %1 ist beim Lesen beschädigt.").arg(planPath));
  }
  BatchResult r;
  r.out = (c.summary.line() + QLatin1Char('\n')).toUtf8();
  return r;
}

}  // namespace xtrackcad
