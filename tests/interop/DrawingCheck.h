#pragma once
// Draws a definition's rails with the track drawing and with the rails turned directly (on the same
// kind of painter), and tells how far the two pictures lie apart: an arc the drawing turns wrongly
// (mirrored, wrapped to a near-full circle) shows as pixels far from the other picture.

#include <QImage>
#include <QPainter>
#include <cmath>

#include "libraries/TrackDef.h"
#include "render/DrawTarget.h"
#include "render/TrackDrawing.h"

namespace drawing_check {

inline TrackDef railsOnly(const TrackDef& d) {
  TrackDef r = d;
  r.Linien.clear();
  if (d.HatLinien)
    for (const auto& l : d.Linien)
      if (l.Farbe == FarbeSchiene) r.Linien.push_back(l);
  r.HatLinien = !r.Linien.empty();
  if (r.Linien.empty()) r.Linien.push_back({});
  r.AnzahlLinien = std::int16_t(r.Linien.size() - 1);
  r.Schwellenlinien = 0;
  r.BettStart = 0;
  return r;
}

inline double reach(const TrackDef& d) {
  double m = 0;
  if (d.HatLinien)
    for (const auto& l : d.Linien) m = std::max({m, double(std::hypot(l.X1, l.Y1)), double(std::hypot(l.X2, l.Y2))});
  if (d.HatBogen)
    for (const auto& b : d.Bogen) m = std::max(m, double(std::hypot(b.X, b.Y)) + double(b.Radius));
  return m;
}

inline QImage blank(int size) {
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// The farthest distance (in pixels, counted as the larger of the two axis distances) from a dark
// pixel of one picture to the nearest dark pixel of the other; 0 when both are empty.
inline int farthestPixel(const QImage& a, const QImage& b) {
  auto dark = [](const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qRed(img.pixel(x, y)) < 128;
  };
  auto oneWay = [&](const QImage& p, const QImage& q) {
    int worst = 0;
    for (int y = 0; y < p.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(p.constScanLine(y));
      for (int x = 0; x < p.width(); ++x) {
        if (qRed(line[x]) >= 128) continue;
        int r = 0;
        while (r <= 4) {
          bool found = false;
          for (int dy = -r; dy <= r && !found; ++dy)
            for (int dx = -r; dx <= r && !found; ++dx)
              if (std::max(std::abs(dx), std::abs(dy)) == r && dark(q, x + dx, y + dy)) found = true;
          if (found) break;
          ++r;
        }
        worst = std::max(worst, r);
        if (worst > 4) return worst;
      }
    }
    return worst;
  };
  return std::max(oneWay(a, b), oneWay(b, a));
}

// The largest pixel distance between the drawing's rails and the rails turned directly, at the
// track angle w.
inline int railDeviation(const TrackDef& def, float w) {
  const TrackDef rails = railsOnly(def);
  const int half = int(std::ceil(reach(rails))) + 6;
  const int size = 2 * half + 1;
  QImage drawn = blank(size);
  {
    QPainter p(&drawn);
    PainterTarget target(p);
    DrawContext ctx;
    ctx.GraphicDetails = 0;
    ctx.ColorTable = {0, 0, 0, 0};
    DrawTrackDefArgs args;
    args.x = float(half);
    args.y = float(half);
    args.angle = w;
    DrawTrackDef(rails, target, args, ctx);
  }
  QImage direct = blank(size);
  {
    QPainter p(&direct);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    auto turn = [&](double x, double y) {
      const QPointF r = RotatePoint(QPointF(x, y), w);
      return QPointF(r.x() + half, r.y() + half);
    };
    if (rails.HatLinien)
      for (const auto& l : rails.Linien) p.drawLine(turn(l.X1, l.Y1).toPoint(), turn(l.X2, l.Y2).toPoint());
    if (rails.HatBogen)
      for (const auto& b : rails.Bogen) {
        // The stored arc turned with the track: centre turned, both angles plus the track angle,
        // taken to 0°..360° directly rather than by the drawing's rule.
        const QPointF c = turn(b.X, b.Y);
        const double start = std::fmod(std::fmod(double(b.StartWinkel) + w, 360.0) + 360.0, 360.0);
        const double sweep = double(b.EndWinkel) - double(b.StartWinkel);
        p.drawArc(QRectF(c.x() - b.Radius, c.y() - b.Radius, 2.0 * b.Radius, 2.0 * b.Radius), int(std::lround(start * 16)),
                  int(std::lround(sweep * 16)));
      }
  }
  // Equal pictures are the common case and cheap to tell.
  return drawn == direct ? 0 : farthestPixel(drawn, direct);
}

}  // namespace drawing_check
