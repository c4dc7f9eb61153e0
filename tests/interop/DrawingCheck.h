#pragma once
// Draws a definition's rails with the track drawing and with the rails turned directly (on the same
// kind of painter), and tells how far the two pictures lie apart: an arc the drawing turns wrongly
// (mirrored, wrapped to a near-full circle) shows as pixels far from the other picture.

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "libraries/TrackDef.h"
#include "render/DrawTarget.h"
#include "plan/TrackGeometry.h"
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

inline QImage blank(int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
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
  // The picture covers the turned rails with a margin.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  auto cover = [&](double x, double y) {
    const QPointF r = RotatePoint(QPointF(x, y), w);
    x0 = std::min(x0, r.x());
    y0 = std::min(y0, r.y());
    x1 = std::max(x1, r.x());
    y1 = std::max(y1, r.y());
  };
  if (rails.HatLinien)
    for (const auto& l : rails.Linien) {
      cover(l.X1, l.Y1);
      cover(l.X2, l.Y2);
    }
  if (rails.HatBogen)
    for (const auto& b : rails.Bogen)
      for (int k = 0; k <= 64; ++k) {
        const double t = (b.StartWinkel + (b.EndWinkel - b.StartWinkel) * k / 64.0) * M_PI / 180.0;
        cover(b.X + b.Radius * std::cos(t), b.Y - b.Radius * std::sin(t));
      }
  if (x1 < x0) return 0;
  const int ox = int(std::floor(-x0)) + 8, oy = int(std::floor(-y0)) + 8;
  const int width = int(std::ceil(x1 - x0)) + 17, height = int(std::ceil(y1 - y0)) + 17;
  QImage drawn = blank(width, height);
  {
    QPainter p(&drawn);
    PainterTarget target(p);
    DrawContext ctx;
    ctx.GraphicDetails = 0;
    ctx.ColorTable = {0, 0, 0, 0};
    DrawTrackDefArgs args;
    args.x = float(ox);
    args.y = float(oy);
    args.angle = w;
    DrawTrackDef(rails, target, args, ctx);
  }
  QImage direct = blank(width, height);
  {
    QPainter p(&direct);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    auto turn = [&](double x, double y) {
      const QPointF r = RotatePoint(QPointF(x, y), w);
      return QPointF(r.x() + ox, r.y() + oy);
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
  // Equal pictures are the common case and cheap to tell (both pictures come from fill and pen
  // in the same format, so their bytes compare).
  bool same = true;
  for (int y = 0; y < height && same; ++y)
    same = std::memcmp(drawn.constScanLine(y), direct.constScanLine(y), std::size_t(width) * 4) == 0;
  return same ? 0 : farthestPixel(drawn, direct);
}

}  // namespace drawing_check
