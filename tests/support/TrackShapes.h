#pragma once
// Track definitions whose connection points lie exactly where the constructors put them, for tests
// that measure along tracks (heights, grades, the design checks): a curve's far point on its centre
// line, a left turnout's branch end on its arc.

#include <cmath>

#include "libraries/TrackDef.h"
#include "support/LibraryBuilder.h"

namespace fixtures {

// H0: the rails 6.6 plan units apart, the centre line 4.3 below the drawing's top.
inline constexpr float kH0Gauge = 6.6f;
inline constexpr float kCentreY = kH0Gauge / 2 + 1;

// A curve of outer radius `radiusCm` (centre line radiusCm - 0.825) turning `winkel` degrees
// clockwise on screen, as the constructors lay it out.
inline TrackDef exactCurve(float radiusCm, float winkel, std::uint8_t spur = 11) {
  TrackDef d = curve(radiusCm, winkel, spur);
  d.Bemerkung = QStringLiteral("Kurve R%1").arg(radiusCm);
  const double r = 4.0 * radiusCm;        // outer rail, plan units
  const double rc = r - kH0Gauge / 2.0;   // centre line
  const double w = winkel * 0.017453292519943278;
  d.Mpoints = {{0, kCentreY, 0}, {float(rc * std::sin(w)), float(r + 1 - rc * std::cos(w)), winkel}};
  return d;
}

// A left turnout: straight of `lengthCm`, branch of outer radius `radiusCm` and `winkel` degrees
// turning up the screen.
inline TrackDef exactTurnout(float lengthCm, float radiusCm, float winkel) {
  TrackDef d = straight(lengthCm);
  d.Typ = 3;
  d.Bemerkung = QStringLiteral("Weiche");
  d.Radius = radiusCm;
  d.Winkel = winkel;
  const double rc = 4.0 * radiusCm - kH0Gauge / 2.0;
  const double w = winkel * 0.017453292519943278;
  d.Mpoints.push_back({float(rc * std::sin(w)), float(kCentreY - rc * (1 - std::cos(w))), -winkel});
  d.AnzahlMpoints = 2;
  return d;
}

}  // namespace fixtures
