/*
 * Gives tracks that have nonzero point heights a third dimension in the 3D picture.
 * raisedTrackSink returns a sink only for such tracks. The sink forwards each line and arc to
 * OGLPicture's Linie and Curve, taking z at each end from the height near that point on the
 * track's route profiles, multiplied by viewUnitsPerMm. addSupportPosts adds a vertical line from
 * the slab top up to each raised joint.
 */
#include "view3d/RaisedTracks.h"

#include <algorithm>

#include "plan/Plan.h"
#include "plan/PlanHeights.h"
#include "view3d/OGLPicture.h"

namespace {

// Posts in the slab's wall colour, one pixel wide.
constexpr ColorRef kPostColor = rgbRef(100, 80, 60);

class RaisedTrackSink : public ThreeDSink {
 public:
  // The scale is taken once, from the picture's cached size when the sink is made.
  RaisedTrackSink(OGLPicture& picture, std::vector<RouteProfile> profiles)
      : picture_(picture), profiles_(std::move(profiles)), scale_(viewUnitsPerMm(picture)) {}

  void addLine(float x1, float y1, float x2, float y2, ColorRef color, float width, bool dashed) override {
    picture_.Linie(x1, y1, x2, y2, color, width, dashed, z(x1, y1), z(x2, y2));
  }
  // The arc's flat height argument is ignored: Curve asks the lambda for z at every segment end,
  // so an arc can climb along its length.
  void addArc(float cx, float cy, float radius, float fromDeg, float toDeg, float, float width, bool dashed,
              ColorRef color) override {
    picture_.Curve(cx, cy, radius, fromDeg, toDeg, [this](double x, double y) { return z(x, y); }, width, dashed,
                   color);
  }

 private:
  float z(double x, double y) const { return float(heightNear(profiles_, QPointF(x, y)) * scale_); }

  OGLPicture& picture_;
  std::vector<RouteProfile> profiles_;
  double scale_;
};

}  // namespace

// Example: for a cached height of 233 px, 2 / 233 / 2.5 ≈ 0.00343 view units per mm, so a 50 mm
// height rises by about 0.17 units.
float viewUnitsPerMm(const OGLPicture& picture) {
  // A plan unit is 2.5 mm; the surface's height in pixels (= plan units at standard size) is 2 units.
  return float(2.0 / std::max(1, picture.cachedSize().height()) / 2.5);
}

std::unique_ptr<ThreeDSink> raisedTrackSink(OGLPicture& picture, const Plan* plan, int index, const TrackDef& def) {
  // A null plan or an index out of range gives nullptr, the same as a flat track, so the caller
  // draws into the picture itself.
  if (!plan || index < 0 || index >= plan->Trackanzahl()) return nullptr;
  const Track& t = plan->Tracks[std::size_t(index)];
  // Only the first min(pointCount, kMaxPoints) points are looked at; any nonzero height, negative
  // as well, makes the track raised.
  const bool raised = std::any_of(t.MPoints.begin(), t.MPoints.begin() + std::min(t.pointCount(), Track::kMaxPoints),
                                  [](const MPoint& m) { return m.Height != 0; });
  if (!raised) return nullptr;
  return std::make_unique<RaisedTrackSink>(picture, routeProfiles(t, def));
}

void addSupportPosts(OGLPicture& picture, const Plan& plan) {
  const float scale = viewUnitsPerMm(picture);
  for (int i = 0; i < plan.Trackanzahl(); ++i) {
    const Track& t = plan.Tracks[std::size_t(i)];
    for (int p = 0; p <= t.AnzahlMpoints && p < Track::kMaxPoints; ++p) {
      const MPoint& m = t.MPoints[std::size_t(p)];
      // Each joint once, from its lower-numbered side.
      if (!m.Connect || !(m.Height > 0) || m.GLIndex < i || (m.GLIndex == i && m.GLPunkt < p)) continue;
      // Both ends lie on the point's plan position and only z differs, running from the slab top
      // to the scaled height, so the line shows as an upright post.
      picture.Linie(t.absX(p), t.absY(p), t.absX(p), t.absY(p), kPostColor, 1, false, OGLPicture::kSlabTop,
                    m.Height * scale);
    }
  }
}
