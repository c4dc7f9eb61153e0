/*
 * Walks a track definition's lines and arcs, turned by the track's angle and moved to its
 * position, and hands each one to a visitor with its colour. It also turns stored arc angles into
 * a start and a sweep with a bounding box. Bed elements go out only when args.Bett is set, at
 * detail level 2 and not to 3D. Ordinary elements go out only when args.Bett is not set.
 */
#include "render/TrackElements.h"

#include <algorithm>
#include <cmath>

#include "plan/TrackGeometry.h"

namespace {

// Loch takes precedence over an override above 0, and an override takes precedence over the table.
// A colour index beyond the table falls back to entry 0.
ColorRef elementColor(const DrawTrackDefArgs& args, const DrawContext& ctx, std::uint8_t farbe) {
  if (args.Loch) return kWhite;
  if (args.overrideColour > 0) return args.overrideColour;
  return ctx.ColorTable[farbe < ctx.ColorTable.size() ? farbe : 0];
}

}  // namespace

ArcAngles arcAngles(const GleisBogen& bogen, float w, float defWinkel) {
  const double e = bogen.EndWinkel;
  const double a = bogen.StartWinkel;
  ArcAngles r;
  // For example, start -100, end -50, turn 10 and defWinkel 0 take the first branch and give 270
  // to 320. Otherwise the absolute values are used.
  if (e + w - defWinkel < 0) {
    r.from = a + w;
    r.to = e + w;
    if (r.from < 0) r.from += 360;
    if (r.to < 0) r.to += 360;
  } else {
    r.from = std::fabs(a + w);
    r.to = std::fabs(e + w);
  }
  return r;
}

void visitTrackElements(const TrackDef& def, const DrawTrackDefArgs& args, const DrawContext& context, bool toThreeD,
                        TrackElementVisitor& visitor) {
  // The tunnel rule lowers the detail level for this track only.
  const std::uint8_t details = args.trackNumber >= 1 && args.tunnel ? 0 : context.GraphicDetails;
  const PointRotation turn(args.angle);
  const auto placed = [&](float px, float py) { return turn(px, py) + QPointF(args.x, args.y); };

  if (def.HatLinien) {
    // The count is the last index, inclusive, and is clamped to the stored vector. An empty vector
    // gives -1, so the loop draws nothing.
    const int lastLine = std::min<int>(def.AnzahlLinien, int(def.Linien.size()) - 1);
    if (details == 2 && def.BettStart != 0 && args.Bett && !toThreeD) {
      for (int i = def.BettStart; i <= lastLine; ++i) {
        const GleisLinie& l = def.Linien[size_t(i)];
        visitor.bedLine(placed(l.X1, l.Y1), placed(l.X2, l.Y2));
      }
    }
    if (!args.Bett) {
      for (int i = 0; i <= lastLine; ++i) {
        // At detail 0, the first Schwellenlinien lines are left out.
        if (details == 0 && i < def.Schwellenlinien) continue;
        const GleisLinie& l = def.Linien[size_t(i)];
        visitor.line(placed(l.X1, l.Y1), placed(l.X2, l.Y2), l.Farbe, elementColor(args, context, l.Farbe));
      }
    }
  }

  if (def.HatBogen) {
    const int lastArc = std::min<int>(def.AnzahlBogen, int(def.Bogen.size()) - 1);
    if (details == 2 && args.Bett && !toThreeD) {
      for (int i = 0; i <= lastArc; ++i) {
        const GleisBogen& b = def.Bogen[size_t(i)];
        visitor.bedArc(placed(b.X, b.Y), b.Radius, arcAngles(b, args.angle, def.Winkel));
      }
    }
    if (!args.Bett) {
      // The 3D colour ignores Loch, so an erased arc keeps its table or override colour there.
      DrawTrackDefArgs noErase = args;
      noErase.Loch = false;
      for (int i = 0; i <= lastArc; ++i) {
        const GleisBogen& b = def.Bogen[size_t(i)];
        visitor.arc(placed(b.X, b.Y), b.Radius, arcAngles(b, args.angle, def.Winkel), b.Farbe,
                    elementColor(args, context, b.Farbe), elementColor(noErase, context, b.Farbe));
      }
    }
  }
}

QPointF ArcSweep::at(const QPointF& centre, double radius, double fraction) const {
  const double a = (start + span * fraction) * (M_PI / 180.0);
  // y is subtracted, so angles run counter-clockwise on screen, where y grows downward.
  return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

// Both angles are reduced modulo 360. For example, 300 to 30 gives raw -270 and a span of 90. -180
// to 180 gives raw 360 and a whole circle. 10 to 370 reduces to equal angles and gives nothing.
std::optional<ArcSweep> arcSweep(const ArcAngles& angles) {
  const double from = std::fmod(angles.from, 360.0);
  const double raw = std::fmod(angles.to, 360.0) - from;
  double span = std::fmod(raw, 360.0);
  if (span < 0) span += 360.0;
  if (span == 0 && std::fabs(raw) >= 359.999) span = 360.0;  // a whole circle
  if (!(span > 0)) return std::nullopt;
  return ArcSweep{from, span};
}

// Starts from both ends, then adds each axis point the sweep passes. d is how far past start that
// point lies, so start 45 with span 90 passes 90 at d 45, which is fraction 0.5.
QRectF ArcSweep::bounds(const QPointF& centre, double radius) const {
  QPointF lo = at(centre, radius, 0), hi = lo;
  const auto add = [&](const QPointF& p) {
    lo = QPointF(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()));
    hi = QPointF(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()));
  };
  add(at(centre, radius, 1));
  // The points at 0, 90, 180 and 270 degrees the sweep passes.
  for (int k = 0; k < 4; ++k) {
    double d = std::fmod(k * 90.0 - start, 360.0);
    if (d < 0) d += 360.0;
    if (d <= span) add(at(centre, radius, d / span));
  }
  return QRectF(lo, hi);
}
