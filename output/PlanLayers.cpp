/*
 * Turns the placed tracks and the baseboard into vector layers in millimetres. For each track a
 * fresh LayerCollector receives the elements from visitTrackElements in two passes, bed first,
 * sorts them into the bed, sleeper and rail layers and keeps that track's rails apart;
 * addCentreLines then pairs those rails into centre lines. Labels come from each track's hit box,
 * the baseboard outline follows, and the extent is grown over every line and arc last. Progress
 * steps every 500 tracks, and a cancel returns what was gathered so far.
 */
#include "output/PlanLayers.h"

#include <algorithm>
#include <cmath>

#include "output/PrintProgress.h"
#include "plan/Grundplatte.h"
#include "render/BaseboardOutline.h"
#include "render/PlacedTracks.h"
#include "render/PlanVectorDrawing.h"
#include "render/TrackDrawing.h"

namespace {

// A plan unit is a quarter centimetre, so 2.5 mm.
constexpr double kMm = 2.5;  // per plan unit
constexpr int kTracksPerStep = 500;
// Two rails are a pair when their ends lie abreast within this, and they are this far apart.
constexpr double kAbreastMm = 0.05;
// Rails closer than 1 mm, or 80 mm or more apart, give no centre line.
constexpr double kMinGaugeMm = 1;
constexpr double kMaxGaugeMm = 80;

QPointF mm(const QPointF& units) { return units * kMm; }

// The smaller angle between two directions: 350 and 10 give fmod(340, 360) = 340, then min(340,
// 20) = 20.
double angleDifference(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// Receives one track's elements; dashed_ marks tunnel pieces, and rails and railArcs keep only
// that track's FarbeSchiene elements for pairing.
class LayerCollector : public TrackElementVisitor {
 public:
  LayerCollector(PlanLayers& out, bool dashed) : out_(out), dashed_(dashed) {}
  std::vector<LayerLine> rails;
  std::vector<LayerArc> railArcs;
  ColorRef bedColor = 0;

  void bedLine(const QPointF& a, const QPointF& b) override {
    out_[PlanLayer::Bett].lines.push_back({mm(a), mm(b), bedColor, false});
  }
  void line(const QPointF& a, const QPointF& b, std::uint8_t farbe, ColorRef color) override {
    const LayerLine l{mm(a), mm(b), color, dashed_};
    // Abschluss and Schwelle elements go to Schwellen; every other class goes to Schienen, but
    // only FarbeSchiene counts as a rail for centre lines.
    if (farbe == FarbeAbschluss || farbe == FarbeSchwelle) {
      out_[PlanLayer::Schwellen].lines.push_back(l);
      return;
    }
    out_[PlanLayer::Schienen].lines.push_back(l);
    if (farbe == FarbeSchiene) rails.push_back(l);
  }
  void bedArc(const QPointF& c, double r, const ArcAngles& ang) override {
    // Only arcs for which arcSweep yields a sweep are kept.
    if (const auto s = arcSweep(ang)) out_[PlanLayer::Bett].arcs.push_back({mm(c), r * kMm, s->start, s->span, bedColor, false});
  }
  void arc(const QPointF& c, double r, const ArcAngles& ang, std::uint8_t farbe, ColorRef color, ColorRef) override {
    const auto s = arcSweep(ang);
    if (!s) return;
    const LayerArc a{mm(c), r * kMm, s->start, s->span, color, dashed_};
    if (farbe == FarbeAbschluss || farbe == FarbeSchwelle) {
      out_[PlanLayer::Schwellen].arcs.push_back(a);
      return;
    }
    out_[PlanLayer::Schienen].arcs.push_back(a);
    if (farbe == FarbeSchiene) railArcs.push_back(a);
  }

 private:
  PlanLayers& out_;
  bool dashed_;
};

// A null rect counts as empty, so the first box is not united with the origin.
QRectF unite(const QRectF& a, const QRectF& b) { return a.isNull() ? b : b.isNull() ? a : a.united(b); }

QRectF lineBox(const LayerLine& l, double width) {
  // Grown by half the stroke width on every side, so a wide band such as the bed lies inside.
  const double h = width / 2;
  return QRectF(QPointF(std::min(l.a.x(), l.b.x()) - h, std::min(l.a.y(), l.b.y()) - h),
                QPointF(std::max(l.a.x(), l.b.x()) + h, std::max(l.a.y(), l.b.y()) + h));
}

QRectF arcBox(const LayerArc& a, double width) {
  const double h = width / 2;
  return ArcSweep{a.start, a.span}.bounds(a.centre, a.radius).adjusted(-h, -h, h, h);
}

}  // namespace

QString planLayerName(PlanLayer layer) {
  switch (layer) {
    case PlanLayer::Schienen: return QStringLiteral("Schienen");
    case PlanLayer::Schwellen: return QStringLiteral("Schwellen");
    case PlanLayer::Bett: return QStringLiteral("Bett");
    case PlanLayer::Mittellinie: return QStringLiteral("Mittellinie");
    case PlanLayer::Grundplatte: return QStringLiteral("Grundplatte");
    case PlanLayer::Beschriftung: return QStringLiteral("Beschriftung");
    default: return {};
  }
}

void addCentreLines(const std::vector<LayerLine>& rails, const std::vector<LayerArc>& railArcs,
                    std::vector<LayerLine>& lines, std::vector<LayerArc>& arcs) {
  // Greedy pairing: each unpaired rail takes the nearest later unpaired rail that is parallel with
  // ends abreast, and a paired rail is never used again.
  std::vector<bool> pairedLine(rails.size(), false);
  for (size_t i = 0; i < rails.size(); ++i) {
    if (pairedLine[i]) continue;
    const QPointF a = rails[i].a, b = rails[i].b;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length <= 0) continue;
    const QPointF u = (b - a) / length;
    int best = -1;
    double bestDistance = kMaxGaugeMm;
    bool bestReversed = false;
    for (size_t j = i + 1; j < rails.size(); ++j) {
      if (pairedLine[j]) continue;
      const QPointF c = rails[j].a, d = rails[j].b;
      // Where the other rail's ends lie along this one, and how far beside it.
      const double tc = QPointF::dotProduct(c - a, u), td = QPointF::dotProduct(d - a, u);
      // Example: rail (0,0)–(100,0) and other (0,16.5)–(100,16.5) give tc 0, td 100 and sc = sd =
      // 16.5, so forward, distance 16.5, and a centre line (0,8.25)–(100,8.25).
      const double sc = u.x() * (c.y() - a.y()) - u.y() * (c.x() - a.x());
      const double sd = u.x() * (d.y() - a.y()) - u.y() * (d.x() - a.x());
      const bool forward = std::fabs(tc) < kAbreastMm && std::fabs(td - length) < kAbreastMm;
      // Backward means the other rail runs the opposite way; its ends are swapped before
      // averaging.
      const bool backward = std::fabs(td) < kAbreastMm && std::fabs(tc - length) < kAbreastMm;
      // Equal side distances at both ends mean the two rails are parallel.
      if ((!forward && !backward) || std::fabs(sc - sd) > kAbreastMm) continue;
      const double distance = std::fabs(sc);
      // Strictly less, so on equal distance the earlier candidate stays.
      if (distance < kMinGaugeMm || distance >= bestDistance) continue;
      best = int(j);
      bestDistance = distance;
      bestReversed = backward;
    }
    if (best < 0) continue;
    pairedLine[i] = pairedLine[size_t(best)] = true;
    const LayerLine& o = rails[size_t(best)];
    const QPointF oa = bestReversed ? o.b : o.a, ob = bestReversed ? o.a : o.b;
    lines.push_back({(a + oa) / 2, (b + ob) / 2, rails[i].color, rails[i].dashed});
  }

  std::vector<bool> pairedArc(railArcs.size(), false);
  for (size_t i = 0; i < railArcs.size(); ++i) {
    if (pairedArc[i]) continue;
    const LayerArc& r = railArcs[i];
    int best = -1;
    double bestGap = kMaxGaugeMm;
    for (size_t j = i + 1; j < railArcs.size(); ++j) {
      if (pairedArc[j]) continue;
      const LayerArc& o = railArcs[j];
      const QPointF d = o.centre - r.centre;
      // Arcs pair when their centres coincide and start and span agree within 0.01 degrees; the
      // centre arc keeps this arc's angles, colour and dash with the mean radius, so 100 and 116.5
      // give 108.25.
      if (std::hypot(d.x(), d.y()) > kAbreastMm || angleDifference(o.start, r.start) > 0.01 ||
          std::fabs(o.span - r.span) > 0.01)
        continue;
      const double gap = std::fabs(o.radius - r.radius);
      if (gap < kMinGaugeMm || gap >= bestGap) continue;
      best = int(j);
      bestGap = gap;
    }
    if (best < 0) continue;
    pairedArc[i] = pairedArc[size_t(best)] = true;
    LayerArc centre = r;
    centre.radius = (r.radius + railArcs[size_t(best)].radius) / 2;
    arcs.push_back(centre);
  }
}

PlanLayers collectPlanLayers(const TrackStore& tracks, const Grundplatte* baseboard, const DisplaySettings& display,
                             PrintProgress* progress, bool* cancelled) {
  if (cancelled) *cancelled = false;
  PlanLayers out;
  out[PlanLayer::Bett].width = kBedWidthMm;
  const DrawContext context = DrawContext::from(display);
  const int last = tracks.CountTracks();
  // last is the highest index: the loop includes it and the label counts last + 1 tracks.
  for (int i = 0; i <= last; ++i) {
    // Steps at tracks 0, 500, 1000 and so on; a cancel there returns early, before the extent is
    // grown over lines and arcs.
    if (progress && i % kTracksPerStep == 0) {
      progress->step(QStringLiteral("Gleis %1 von %2").arg(i + 1).arg(last + 1), i);
      if (progress->cancelled()) {
        if (cancelled) *cancelled = true;
        return out;
      }
    }
    const PlacedTrackView t = tracks.track(i);
    if (!t.def) continue;
    DrawTrackDefArgs args;
    args.x = t.PosX;
    args.y = t.PosY;
    args.angle = t.Winkel;
    args.trackNumber = i + 1;
    args.tunnel = t.Tunnel;
    // One collector per track, so rails are only paired within the same track.
    LayerCollector collect(out, t.Tunnel);
    collect.bedColor = context.ColorTable[FarbeBett];
    // Bed pass first, then the same elements without bed.
    args.Bett = true;
    visitTrackElements(*t.def, args, context, false, collect);
    args.Bett = false;
    visitTrackElements(*t.def, args, context, false, collect);
    addCentreLines(collect.rails, collect.railArcs, out[PlanLayer::Mittellinie].lines, out[PlanLayer::Mittellinie].arcs);
    // A label only when the track has a hit box; the text's baseline is the rect's top-left moved
    // down by the ascent, and the extent takes the label rect here because the closing loop covers
    // only lines and arcs.
    if (const auto hit = hitBox(*t.def, t.PosX, t.PosY, t.Winkel)) {
      const TrackLabel label = trackLabel(t.libraryName, t.def->BestNr, QRectF(*hit), t.Winkel);
      out[PlanLayer::Beschriftung].texts.push_back({mm(label.rect.topLeft() + QPointF(0, label.ascent)), label.size * kMm,
                                                    label.capHeight * kMm, label.text.trimmed(), kLabelColor});
      out.extent = unite(out.extent, QRectF(mm(label.rect.topLeft()), mm(label.rect.bottomRight())));
    }
  }
  if (baseboard) {
    const BaseboardOutline o = baseboardOutline(*baseboard);
    for (const QLineF& l : o.lines) out[PlanLayer::Grundplatte].lines.push_back({mm(l.p1()), mm(l.p2()), 0, false});
    // A round baseboard becomes a 0 to 360 arc, which the DXF writer turns into a CIRCLE.
    if (o.circle && o.radius > 0) out[PlanLayer::Grundplatte].arcs.push_back({mm(o.centre), o.radius * kMm, 0, 360, 0, false});
  }
  for (const PlanLayerContent& layer : out.layers) {
    // Each box is widened by its layer's width, which is set here only for the bed.
    for (const LayerLine& l : layer.lines) out.extent = unite(out.extent, lineBox(l, layer.width));
    for (const LayerArc& a : layer.arcs) out.extent = unite(out.extent, arcBox(a, layer.width));
  }
  // The final step at last + 1 marks every track as done.
  if (progress) progress->step(QStringLiteral("Gleis %1 von %1").arg(last + 1), last + 1);
  return out;
}
