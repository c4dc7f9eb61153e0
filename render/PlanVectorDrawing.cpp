/*
 * Draws the plan onto a QPainter in floating-point plan coordinates. The constructor visits each
 * chosen track's elements once, widens their box by half the widest line and adds the label,
 * keeping one entry per track and the union of all. draw sets the view's clip, then draws raster,
 * baseboard, a bed pass at detail level 2 and a rail pass with labels, skipping entries outside
 * the clip. reaches uses the same boxes before testing rails and arcs exactly.
 */
#include "render/PlanVectorDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "plan/Grundplatte.h"
#include "plan/TrackGeometry.h"
#include "render/BaseboardOutline.h"
#include "render/DrawTarget.h"
#include "render/PlacedTracks.h"
#include "render/PlanPicture.h"
#include "render/TrackDrawing.h"

namespace {

// Labels are laid out at a hundred times their size: QFont takes whole pixels only.
constexpr double kFontMagnification = 100;
// The label font: 8 points on a picture of one plan unit a pixel.
constexpr double kLabelPlanUnits = 8 * kPixelsPerPoint;

// The pixel size is the label size times 100, rounded to a whole pixel; drawing scales back down
// by 100, so the rounding error shrinks a hundredfold.
QFont labelFont() {
  QFont f(kTextFontFamily);
  f.setPixelSize(int(std::lround(kLabelPlanUnits * kFontMagnification)));
  f.setBold(true);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// For example, with origin (10, 20) and scale 2, plan point (5, 5) lands on (20, 30).
QPointF toDevice(const PlanVectorView& v, const QPointF& p) {
  return {v.origin.x() + p.x() * v.scaleX, v.origin.y() + p.y() * v.scaleY};
}

// A null rectangle stands for nothing collected yet, so uniting with it returns the other one
// unchanged.
QRectF unite(const QRectF& a, const QRectF& b) {
  if (a.isNull()) return b;
  if (b.isNull()) return a;
  return QRectF(QPointF(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                QPointF(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

QRectF pointBox(const QPointF& a, const QPointF& b) {
  return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Collects the extent of a track's elements. Widths vary with the view: the box takes the widths
// the plan picture draws (the bed the widest).
struct BoxVisitor : TrackElementVisitor {
  QRectF box;
  double widest = 0;
  void add(const QRectF& r, double width) {
    box = unite(box, r);
    widest = std::max(widest, width);
  }
  // Widths come from the screen style whatever style a view uses later, so the stored box fits the
  // screen widths.
  void bedLine(const QPointF& a, const QPointF& b) override { add(pointBox(a, b), PlanVectorStyle::screen().bed); }
  void line(const QPointF& a, const QPointF& b, std::uint8_t, ColorRef) override {
    add(pointBox(a, b), PlanVectorStyle::screen().sleeper);
  }
  void bedArc(const QPointF& c, double r, const ArcAngles& ang) override {
    if (const auto s = arcSweep(ang)) add(s->bounds(c, r), PlanVectorStyle::screen().bed);
  }
  void arc(const QPointF& c, double r, const ArcAngles& ang, std::uint8_t, ColorRef, ColorRef) override {
    if (const auto s = arcSweep(ang)) add(s->bounds(c, r), PlanVectorStyle::screen().sleeper);
  }
};

// True when segment a-b meets `r` (Liang-Barsky clipping).
bool segmentMeets(const QPointF& a, const QPointF& b, const QRectF& r) {
  // Example: segment (0, 0)–(10, 0) against x 5 to 8, y −1 to 1 gives t0 = 0.5 and t1 = 0.8; the
  // horizontal edges have p = 0 with q ≥ 0, so the segment meets.
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge meets only when it lies on the inner side (q ≥ 0).
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// Finds whether any element of a track meets a rectangle.
struct ReachVisitor : TrackElementVisitor {
  QRectF rect;
  bool met = false;
  // Beds are not tested: only rails, sleepers and arcs count as reaching.
  void bedLine(const QPointF&, const QPointF&) override {}
  void line(const QPointF& a, const QPointF& b, std::uint8_t, ColorRef) override {
    met = met || segmentMeets(a, b, rect);
  }
  void bedArc(const QPointF&, double, const ArcAngles&) override {}
  void arc(const QPointF& c, double r, const ArcAngles& ang, std::uint8_t, ColorRef, ColorRef) override {
    if (met) return;
    const auto s = arcSweep(ang);
    // A cheap bounds test first, widened by 1e-9 so an arc just touching the rectangle's edge
    // still goes on to the chord test.
    if (!s || !s->bounds(c, r).intersects(rect.adjusted(-1e-9, -1e-9, 1e-9, 1e-9))) return;
    // Chords of at most two degrees: within a hundredth of a plan unit of the arc up to a
    // radius of 30 m.
    const int steps = std::max(1, int(std::ceil(s->span / 2.0)));
    QPointF prev = s->at(c, r, 0);
    // A span of 45 gives 23 chords, a span near 0 still one; the loop stops at the first chord
    // that meets.
    for (int i = 1; i <= steps && !met; ++i) {
      const QPointF p = s->at(c, r, double(i) / steps);
      met = segmentMeets(prev, p, rect);
      prev = p;
    }
  }
};

// Draws the elements of one pass.
class VectorPainter : public TrackElementVisitor {
 public:
  // `narrow`: a gauge drawn with rail-wide lines only (as the plan picture draws gauges above 15).
  VectorPainter(QPainter& p, const PlanVectorView& v, ColorRef bedColor, bool dotted, bool narrow)
      : painter_(p), view_(v), style_(v.style), bedColor_(bedColor), dotted_(dotted), narrow_(narrow) {}

  void bedLine(const QPointF& a, const QPointF& b) override {
    setPen(bedColor_, style_.bed, false);
    painter_.drawLine(QLineF(toDevice(view_, a), toDevice(view_, b)));
  }
  void line(const QPointF& a, const QPointF& b, std::uint8_t farbe, ColorRef color) override {
    // Only end sleepers and sleepers take the sleeper width, and not in narrow mode; every other
    // line uses rail width.
    const bool sleeper = !narrow_ && (farbe == FarbeAbschluss || farbe == FarbeSchwelle);
    setPen(color, sleeper ? style_.sleeper : style_.rail, dotted_);
    painter_.drawLine(QLineF(toDevice(view_, a), toDevice(view_, b)));
  }
  void bedArc(const QPointF& c, double r, const ArcAngles& ang) override {
    setPen(bedColor_, style_.bed, false);
    drawArc(c, r, ang);
  }
  void arc(const QPointF& c, double r, const ArcAngles& ang, std::uint8_t, ColorRef color, ColorRef) override {
    setPen(color, style_.rail, dotted_);
    drawArc(c, r, ang);
  }

 private:
  // The width stays above zero because a QPen of width 0 is a cosmetic one-pixel pen that would
  // not scale.
  void setPen(ColorRef color, double planWidth, bool dotted) {
    // Widths follow the horizontal scale (a calibrated page differs by a percent at most).
    const double width = std::max(planWidth * view_.scaleX, 1e-6);
    QPen pen(toQColor(color), width, Qt::SolidLine, style_.flatEnds ? Qt::FlatCap : Qt::SquareCap, Qt::MiterJoin);
    // Qt measures dash patterns in pen widths: a sleeper 2 plan units wide with dot 1 gets a dash
    // of 0.5 widths, still 1 plan unit.
    if (dotted) pen.setDashPattern({style_.dot / planWidth, style_.gap / planWidth});
    painter_.setPen(pen);
  }
  void drawArc(const QPointF& c, double r, const ArcAngles& ang) {
    const auto s = arcSweep(ang);
    if (!s) return;
    const QPointF tl = toDevice(view_, c - QPointF(r, r));
    const QRectF box(tl, QSizeF(2 * r * view_.scaleX, 2 * r * view_.scaleY));
    QPainterPath path;
    // Moving to the arc's start first keeps arcTo from drawing a straight line from the path's
    // origin.
    path.arcMoveTo(box, s->start);
    path.arcTo(box, s->start, s->span);
    painter_.drawPath(path);
  }

  QPainter& painter_;
  const PlanVectorView& view_;
  const PlanVectorStyle& style_;
  ColorRef bedColor_;
  bool dotted_;
  bool narrow_;
};

DrawTrackDefArgs argsOf(const PlacedTrackView& t, bool bed, bool ownColours) {
  DrawTrackDefArgs args;
  args.x = t.PosX;
  args.y = t.PosY;
  args.angle = t.Winkel;
  args.trackNumber = t.Index + 1;
  args.Bett = bed;
  args.overrideColour = ownColours ? kNoOverrideColor : t.Color;
  args.tunnel = t.Tunnel;
  return args;
}

}  // namespace

TrackLabel trackLabel(const QString& libraryName, const QString& bestNr, const QRectF& hitRect, float winkel) {
  TrackLabel label;
  label.text = PlanPicture::labelText(libraryName, bestNr);
  const QFontMetricsF fm(labelFont());
  const QSizeF size(fm.horizontalAdvance(label.text) / kFontMagnification, fm.height() / kFontMagnification);
  const double w = double(winkel) * kDegToRad;
  // The label sits centred on the hit rectangle, moved 19.6 plan units against the angle's
  // direction: at winkel 0 straight up (y − 19.6), at 90 straight left (x − 19.6).
  const double x = hitRect.left() + hitRect.width() / 2.0 - size.width() / 2.0 - std::sin(w) * 19.6;
  const double y = hitRect.top() + hitRect.height() / 2.0 - size.height() / 2.0 - std::cos(w) * 19.6;
  label.rect = QRectF(QPointF(x, y), size);
  label.ascent = fm.ascent() / kFontMagnification;
  label.size = kLabelPlanUnits;
  label.capHeight = fm.capHeight() / kFontMagnification;
  return label;
}

PlanVectorDrawing::PlanVectorDrawing(PlanVectorScene scene) : scene_(std::move(scene)) {
  // Without a track store nothing is measured: entries and drawn box stay empty, and drawing shows
  // only raster and baseboard.
  if (!scene_.tracks) return;
  std::vector<int> indices = scene_.only;
  if (indices.empty())
    for (int i = 0; i <= scene_.tracks->CountTracks(); ++i) indices.push_back(i);
  const DrawContext context = DrawContext::from(scene_.settings);
  for (const int i : indices) {
    // Skipped indices get no entry, so drawing and reaches never look them up.
    if (i < 0 || i > scene_.tracks->CountTracks()) continue;
    const PlacedTrackView t = scene_.tracks->track(i);
    if (!t.def) continue;
    BoxVisitor box;
    // The bed and the rail visit feed one box, so it covers whichever pass draws.
    visitTrackElements(*t.def, argsOf(t, true, scene_.ownColours), context, false, box);
    visitTrackElements(*t.def, argsOf(t, false, scene_.ownColours), context, false, box);
    QRectF r = box.box;
    if (r.isNull() && box.widest == 0) continue;
    // Lines are stroked about their centre, so half the widest width goes on every side: with a
    // bed of 7, 3.5 plan units.
    r.adjust(-box.widest / 2, -box.widest / 2, box.widest / 2, box.widest / 2);
    if (scene_.settings.DrawText) {
      // Only a track with a hit box gets a label, so only then does the label's rectangle join the
      // box.
      if (const auto hit = hitBox(*t.def, t.PosX, t.PosY, t.Winkel))
        r = unite(r, trackLabel(t.libraryName, t.def->BestNr, QRectF(*hit), t.Winkel).rect);
    }
    entries_.push_back({i, r});
    drawn_ = unite(drawn_, r);
  }
}

std::vector<int> PlanVectorDrawing::trackIndices() const {
  std::vector<int> out;
  for (const Entry& e : entries_) out.push_back(e.index);
  return out;
}

bool PlanVectorDrawing::reaches(const QRectF& rect) const {
  const DrawContext context = DrawContext::from(scene_.settings);
  for (const Entry& e : entries_) {
    if (!e.box.intersects(rect)) continue;
    const PlacedTrackView t = scene_.tracks->track(e.index);
    ReachVisitor reach;
    reach.rect = rect;
    visitTrackElements(*t.def, argsOf(t, false, scene_.ownColours), context, false, reach);
    if (reach.met) return true;
  }
  return false;
}

void PlanVectorDrawing::drawRaster(QPainter& painter, const PlanVectorView& view) const {
  const int s = scene_.settings.RasterAbstand;
  // A spacing below one plan unit means no raster, as on the plan picture.
  if (!scene_.settings.Raster || s < 1) return;
  const double W = scene_.planSize.width(), H = scene_.planSize.height();
  QRectF area(0, 0, W, H);
  // The raster is limited to the plan's size and, with a clip, to the clip as well.
  if (!view.clip.isEmpty()) area = area.intersected(view.clip);
  if (area.isEmpty()) return;
  QPen pen(toQColor(kRasterColor), std::max(view.style.raster * view.scaleX, 1e-6), Qt::SolidLine, Qt::FlatCap);
  painter.setPen(pen);
  // Lines start at the first multiple of the spacing inside the area: spacing 40, area from 50
  // gives 80, 120, …; none passes the plan's width.
  for (double k = std::ceil(area.left() / s) * s; k <= area.right() && k <= W; k += s)
    painter.drawLine(QLineF(toDevice(view, {k, area.top()}), toDevice(view, {k, area.bottom()})));
  for (double k = std::ceil(area.top() / s) * s; k <= area.bottom() && k <= H; k += s)
    painter.drawLine(QLineF(toDevice(view, {area.left(), k}), toDevice(view, {area.right(), k})));
}

void PlanVectorDrawing::drawBaseboard(QPainter& painter, const PlanVectorView& view) const {
  if (!scene_.baseboard) return;
  const BaseboardOutline o = baseboardOutline(*scene_.baseboard);
  painter.setPen(QPen(Qt::black, std::max(view.style.board * view.scaleX, 1e-6), Qt::SolidLine,
                      view.style.flatEnds ? Qt::FlatCap : Qt::SquareCap));
  for (const QLineF& l : o.lines) painter.drawLine(QLineF(toDevice(view, l.p1()), toDevice(view, l.p2())));
  // A circle is drawn only with a positive radius; the straight lines of the outline always.
  if (o.circle && o.radius > 0) {
    const QPointF tl = toDevice(view, o.centre - QPointF(o.radius, o.radius));
    painter.drawEllipse(QRectF(tl, QSizeF(2 * o.radius * view.scaleX, 2 * o.radius * view.scaleY)));
  }
}

void PlanVectorDrawing::drawTracks(QPainter& painter, const PlanVectorView& view, bool bedPass) const {
  const DrawContext context = DrawContext::from(scene_.settings);
  const ColorRef bedColor = context.ColorTable[FarbeBett];
  const QFont font = labelFont();
  for (const Entry& e : entries_) {
    if (!view.clip.isEmpty() && !e.box.intersects(view.clip)) continue;
    const PlacedTrackView t = scene_.tracks->track(e.index);
    const bool dotted = t.Tunnel;
    VectorPainter drawer(painter, view, bedColor, dotted, t.def->Spur > 15);
    visitTrackElements(*t.def, argsOf(t, bedPass, scene_.ownColours), context, false, drawer);
    if (bedPass || !scene_.settings.DrawText) continue;
    const auto hit = hitBox(*t.def, t.PosX, t.PosY, t.Winkel);
    if (!hit) continue;
    const TrackLabel label = trackLabel(t.libraryName, t.def->BestNr, QRectF(*hit), t.Winkel);
    ColorRef color = kLabelColor;
    // The label takes the track's editor colour unless ownColours is set or the track has none.
    if (!scene_.ownColours && t.Color != kNoOverrideColor) color = t.Color;
    painter.save();
    painter.translate(toDevice(view, label.rect.topLeft()));
    // Scaling by scale/100 cancels the font's hundredfold size, so the label comes out in plan
    // units.
    painter.scale(view.scaleX / kFontMagnification, view.scaleY / kFontMagnification);
    painter.setFont(font);
    painter.setPen(toQColor(color));
    painter.drawText(QPointF(0, label.ascent * kFontMagnification), label.text);
    painter.restore();
  }
}

void PlanVectorDrawing::draw(QPainter& painter, const PlanVectorView& view) const {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // The clip corners are mapped and normalized, so a negative scale still gives a valid rectangle;
  // IntersectClip keeps the caller's clip.
  if (!view.clip.isEmpty()) {
    const QRectF device(toDevice(view, view.clip.topLeft()), toDevice(view, view.clip.bottomRight()));
    painter.setClipRect(device.normalized(), Qt::IntersectClip);
  }
  drawRaster(painter, view);
  drawBaseboard(painter, view);
  // All beds are drawn before any rail, so a neighbouring track's bed never covers rails.
  if (scene_.settings.GraphicDetails == 2) drawTracks(painter, view, true);
  drawTracks(painter, view, false);
  painter.restore();
}
