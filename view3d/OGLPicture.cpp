#include "view3d/OGLPicture.h"

#include <QLineF>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "render/BaseboardOutline.h"

namespace {

// An arc is cut into at most this many segments: a radius of tens of metres would otherwise fill
// the memory with segments shorter than a pixel (a full turn takes 2 × radius segments).
constexpr double kMaxArcSegments = 65536;

constexpr std::uint8_t kTopRed = 170, kTopGreen = 150, kTopBlue = 130;
constexpr std::uint8_t kWallRed = 100, kWallGreen = 80, kWallBlue = 60;

}  // namespace

namespace {
// Lengths are unchecked from above (a baseboard of any size loads): keep view units in a range a
// float holds, far beyond anything the camera sees.
float viewUnits(double v) { return float(std::isnan(v) ? 0.0 : std::clamp(v, -1e6, 1e6)); }
}  // namespace

float OGLPicture::GetCoordX(double x) const {
  const QSize s = cachedSize();
  const double w = std::max(1, s.width()), h = std::max(1, s.height());
  return viewUnits((x / w * 2 - 1) * (w / h));
}

float OGLPicture::GetCoordY(double y) const {
  const QSize s = cachedSize();
  const double h = std::max(1, s.height());
  return viewUnits(-(y / h * 2 - 1));
}

void OGLPicture::Linie(double X1, double Y1, double X2, double Y2, ColorRef color, float Width, bool Stipple, float Z1,
                       float Z2) {
  // Each line is mapped with the size the surface has now, and that size is kept for the slab.
  cached_ = surface_;
  LineRecord r;
  r.red = GetR(color);
  r.green = GetG(color);
  r.blue = GetB(color);
  r.x1 = GetCoordX(X1);
  r.y1 = GetCoordY(Y1);
  r.x2 = GetCoordX(X2);
  r.y2 = GetCoordY(Y2);
  r.z1 = Z1;
  r.z2 = Z2;
  r.width = Width;
  r.stipple = Stipple;
  lines_.push_back(r);
}

void OGLPicture::Curve(float x, float y, float radius, float startAngle, float endAngle, float z, float width,
                       bool stipple, ColorRef color) {
  Curve(x, y, radius, startAngle, endAngle, [z](double, double) { return z; }, width, stipple, color);
}

void OGLPicture::Curve(float x, float y, float radius, float startAngle, float endAngle,
                       const std::function<float(double x, double y)>& zAt, float width, bool stipple, ColorRef color) {
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
  double start = startAngle, end = endAngle;
  if (start > end) end += 360;
  double step = 180.0 / radius;
  // The walk runs in the mirrored angle, which turns the screen's counter-clockwise angle into the
  // plan's y-down frame; the last segment may reach up to one step beyond the arc's end.
  const double from = 360 - end, to = 360 - start;
  if ((to - from) / step > kMaxArcSegments) step = (to - from) / kMaxArcSegments;
  // Counted rather than summed, so that a step too small for the angle's precision still ends.
  const long long count = (to - from) < 0 ? 0 : (long long)(std::floor((to - from) / step)) + 1;
  for (long long i = 0; i < count; ++i) {
    const double phi = from + double(i) * step;
    if (phi > to) break;
    // Dashed: every second segment, beginning with the second.
    if (stipple && i % 2 == 0) continue;
    const double a = phi * kDegToRad, b = (phi + step) * kDegToRad;
    const double x1 = x + radius * std::cos(a), y1 = y + radius * std::sin(a);
    const double x2 = x + radius * std::cos(b), y2 = y + radius * std::sin(b);
    Linie(x1, y1, x2, y2, color, width, false, zAt(x1, y1), zAt(x2, y2));
  }
}

void OGLPicture::Cls(bool Delete) {
  if (!Delete) return;
  lines_.clear();
  lines_.shrink_to_fit();
}

void OGLPicture::addLine(float x1, float y1, float x2, float y2, ColorRef color, float width, bool dashed) {
  Linie(x1, y1, x2, y2, color, width, dashed);
}

void OGLPicture::addArc(float cx, float cy, float radius, float fromDeg, float toDeg, float height, float width,
                        bool dashed, ColorRef color) {
  Curve(cx, cy, radius, fromDeg, toDeg, height, width, dashed, color);
}

std::vector<double> slabCircleAngles(double radiusCm) {
  std::vector<double> angles;
  if (!(radiusCm > 0) || !std::isfinite(radiusCm)) return angles;
  // Whole degrees as the slab's step; below 1 degree the walk would never reach the full turn.
  const double k = std::max(1.0, std::nearbyint(450.0 / radiusCm));
  for (double m = 0; m < 360; m += k) angles.push_back(m);
  // The last point closes the circle exactly, so fan and wall meet without a gap.
  angles.push_back(360);
  return angles;
}

std::vector<SlabFace> OGLPicture::slab() const {
  std::vector<SlabFace> faces;
  if (!ShowGP || !baseboard) return faces;
  const Grundplatte& g = *baseboard;
  // Lengths in centimetres to view units; the outline starts 10 cm from the plan origin.
  const auto vx = [this](double u) { return GetCoordX(40 + 4 * u); };
  const auto vy = [this](double v) { return GetCoordY(40 + 4 * v); };
  const auto top = [&](double x1, double y1, double x2, double y2) {
    SlabFace f;
    f.red = kTopRed;
    f.green = kTopGreen;
    f.blue = kTopBlue;
    f.points = {{vx(x1), vy(y1), kSlabTop}, {vx(x2), vy(y1), kSlabTop}, {vx(x2), vy(y2), kSlabTop},
                {vx(x1), vy(y2), kSlabTop}};
    faces.push_back(f);
  };
  // A wall between two points already in view units.
  const auto wall = [&](float x1, float y1, float x2, float y2) {
    SlabFace f;
    f.red = kWallRed;
    f.green = kWallGreen;
    f.blue = kWallBlue;
    f.points = {{x1, y1, kSlabTop}, {x2, y2, kSlabTop}, {x2, y2, kSlabBottom}, {x1, y1, kSlabBottom}};
    faces.push_back(f);
  };
  const double a = g.a, b = g.b, c = g.c, d = g.d, e = g.e, f = g.f;
  switch (g.Typ) {
    case 2:
      top(0, 0, a, b);
      break;
    case 3: {
      const std::vector<double> angles = slabCircleAngles(a);
      if (angles.empty()) return faces;
      const float cx = vx(a), cy = vy(a);
      SlabFace fan;
      fan.kind = SlabFace::Fan;
      fan.red = kTopRed;
      fan.green = kTopGreen;
      fan.blue = kTopBlue;
      fan.points.push_back({cx, cy, kSlabTop});
      std::vector<QPointF> rim;
      for (double m : angles) {
        const double t = m * kDegToRad;
        rim.emplace_back(vx(a + a * std::cos(t)), vy(a + a * std::sin(t)));
        fan.points.push_back({float(rim.back().x()), float(rim.back().y()), kSlabTop});
      }
      faces.push_back(fan);
      for (size_t i = 0; i + 1 < rim.size(); ++i)
        wall(float(rim[i].x()), float(rim[i].y()), float(rim[i + 1].x()), float(rim[i + 1].y()));
      return faces;
    }
    case 4:
      top(0, 0, b - d, a);
      top(b - d, a - c, b, a);
      break;
    case 5:
      if (a > f) {
        top(0, 0, b - c - e, a);
        top(b - c - e, a - f + d, b - c, a);
        top(b - c, a - f, b, a);
      } else {
        top(0, f - a, b - c - e, f);
        top(b - c - e, d, b - c, f);
        top(b - c, 0, b, f);
      }
      break;
    default:
      return faces;
  }
  // The walls stand on the outline the plan view draws (plan units there).
  const auto view = [this](double planX, double planY) { return QPointF(GetCoordX(planX), GetCoordY(planY)); };
  for (const QLineF& l : baseboardOutline(g).lines) {
    const QPointF p = view(l.x1(), l.y1()), q = view(l.x2(), l.y2());
    wall(float(p.x()), float(p.y()), float(q.x()), float(q.y()));
  }
  return faces;
}
