#include "render/TrackDrawing.h"

#include <algorithm>
#include <cmath>

#include "plan/TrackGeometry.h"

namespace {

constexpr double kRadDivisor = 57.29577951;

// Nearest whole number, halves to even, held where boxes built from it fit an int.
int nearest(double v) { return WholeUnit(v); }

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

std::optional<QRect> hitBox(const TrackDef& def, float x, float y, float angle) {
  const auto box = TrackBox(def, x, y, angle, BoxRule::HitImage);
  if (!box) return std::nullopt;
  return QRect(int(box->left()), int(box->top()), int(box->width()), int(box->height()));
}

int wholePixels(double width) { return std::max(1, nearest(width)); }

int pixelCoordinate(double v) { return nearest(v); }

void DrawTrackDef(const TrackDef& def, DrawTarget& target, const DrawTrackDefArgs& args, const DrawContext& context,
                  ThreeDSink* threeD) {
  // A local copy: the tunnel rule lowers the detail level for this track only.
  std::uint8_t details = context.GraphicDetails;
  LineStyle style = LineStyle::Solid;
  target.setLineStyle(style);
  const bool placed = args.trackNumber >= 1;
  const bool zoomed = placed || args.useZoom;
  const double sx = zoomed ? context.ZoomX : 1.0;
  const double sy = zoomed ? context.ZoomY : 1.0;
  target.setScale(sx, sy);
  const bool toThreeD = args.DreiD && threeD != nullptr;
  bool dashed = false;

  if (placed) {
    if (args.tunnel) {
      details = 0;
      style = LineStyle::Dotted;
      target.setLineStyle(style);
      dashed = true;
    }
  }
  const PointRotation turn(args.angle);
  const auto rotated = [&](float px, float py) { return turn(px, py) + QPointF(args.x, args.y); };

  if (def.HatLinien) {
    const int lastLine = std::min<int>(def.AnzahlLinien, int(def.Linien.size()) - 1);
    target.setLineWidth(wholePixels(zoomed ? 7 * context.ZoomX : 7));
    if (details == 2 && def.BettStart != 0 && args.Bett && !toThreeD) {
      target.setColor(args.Loch ? kWhite : context.ColorTable[FarbeBett]);
      for (int i = def.BettStart; i <= lastLine; ++i) {
        const GleisLinie& l = def.Linien[size_t(i)];
        const QPointF a = rotated(l.X1, l.Y1);
        const QPointF b = rotated(l.X2, l.Y2);
        target.line(nearest(a.x() * sx), nearest(a.y() * sy), nearest(b.x() * sx), nearest(b.y() * sy));
      }
    }
    const double f = placed ? context.ZoomX : 1.0;
    target.setLineWidth(wholePixels(zoomed ? context.ZoomX : 1));
    if (!args.Bett) {
      for (int i = 0; i <= lastLine; ++i) {
        const GleisLinie& l = def.Linien[size_t(i)];
        const QPointF a = rotated(l.X1, l.Y1);
        const QPointF b = rotated(l.X2, l.Y2);
        const int ax = nearest(a.x()), ay = nearest(a.y()), bx = nearest(b.x()), by = nearest(b.y());
        if (details == 0 && i < def.Schwellenlinien) continue;
        const ColorRef color = elementColor(args, context, l.Farbe);
        const int width =
            def.Spur > 15 ? 1 : wholePixels((l.Farbe == FarbeAbschluss || l.Farbe == FarbeSchwelle ? 2 : 1) * f);
        const int px1 = nearest(ax * sx), py1 = nearest(ay * sy), px2 = nearest(bx * sx), py2 = nearest(by * sy);
        if (toThreeD) {
          threeD->addLine(float(px1), float(py1), float(px2), float(py2), color, float(width), dashed);
        } else {
          target.setColor(color);
          target.setLineWidth(width);
          target.line(px1, py1, px2, py2);
        }
      }
    }
  }

  if (def.HatBogen) {
    const int lastArc = std::min<int>(def.AnzahlBogen, int(def.Bogen.size()) - 1);
    const auto drawArc = [&](const GleisBogen& b, ColorRef color3D) {
      const QPointF c = rotated(b.X, b.Y);
      const ArcAngles ang = arcAngles(b, args.angle, def.Winkel);
      if (toThreeD) {
        threeD->addArc(float(c.x()), float(c.y()), b.Radius, float(ang.from), float(ang.to), 0, 1.0f,
                       style == LineStyle::Dotted, color3D);
      } else {
        // Angles beyond one turn are taken modulo a full turn.
        target.arc(c.x(), c.y(), b.Radius, std::fmod(ang.from, 360.0) / kRadDivisor,
                   std::fmod(ang.to, 360.0) / kRadDivisor);
      }
    };
    target.setLineWidth(wholePixels(zoomed ? 7 * context.ZoomX : 7));
    if (details == 2 && args.Bett && !toThreeD) {
      target.setColor(args.Loch ? kWhite : context.ColorTable[FarbeBett]);
      for (int i = 0; i <= lastArc; ++i) drawArc(def.Bogen[size_t(i)], 0);
    }
    target.setLineWidth(wholePixels(zoomed ? context.ZoomX : 1));
    if (!args.Bett) {
      for (int i = 0; i <= lastArc; ++i) {
        const GleisBogen& b = def.Bogen[size_t(i)];
        target.setColor(elementColor(args, context, b.Farbe));
        DrawTrackDefArgs no3DErase = args;
        no3DErase.Loch = false;
        drawArc(b, elementColor(no3DErase, context, b.Farbe));
      }
    }
  }
}
