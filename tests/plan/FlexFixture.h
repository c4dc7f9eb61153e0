#pragma once
// A flexible track template as Kestrin's "Flexible konstruieren" lays it out, and checks of laid
// pieces: where their connection points lie on the plan and which way they run there.

#include <gtest/gtest.h>

#include <QPointF>
#include <cmath>

#include "libraries/Spuren.h"
#include "plan/FlexTrack.h"
#include "plan/Plan.h"
#include "plan/TrackGeometry.h"

namespace flexfixtures {

// A flexible track of `lengthCm` in H0: sleepers every 4 plan units, rails at y = 1 and 4g + 1.
inline TrackDef flexibleTemplate(float lengthCm, const QString& bestNr = QStringLiteral("H 1900"),
                                 std::uint8_t spur = 11) {
  TrackDef d;
  d.Bemerkung = QStringLiteral("Holzschwellen").leftJustified(TrackDef::kBemerkungWidth);
  d.BestNr = bestNr.leftJustified(TrackDef::kBestNrWidth);
  d.Typ = TypFlexible;
  d.Spur = spur;
  d.Laenge = lengthCm;
  const float len = lengthCm * 4;
  const float g4 = Spuren()[spur].Spurweite * 4 / 100.0f;
  d.Linien.clear();
  for (float x = 4; x <= len - 1; x += 4) d.Linien.push_back({x, -1, x, g4 + 3, FarbeSchwelle});
  d.Schwellenlinien = std::uint8_t(d.Linien.size());
  d.Linien.push_back({len, -1, len, g4 + 3, FarbeAbschluss});
  d.Linien.push_back({0, -1, 0, g4 + 3, FarbeAbschluss});
  d.BettStart = std::uint8_t(d.Linien.size());
  d.Linien.push_back({0, 1, len, 1, FarbeSchiene});
  d.Linien.push_back({0, g4 + 1, len, g4 + 1, FarbeSchiene});
  d.AnzahlLinien = std::int16_t(d.Linien.size() - 1);
  d.HatLinien = true;
  d.Breite = len;
  d.Hoehe = 1.6f * g4;
  d.Mpoints = {{0, g4 / 2 + 1, 0}, {len, g4 / 2 + 1, 0}};
  d.AnzahlMpoints = 1;
  d.Gueltig = true;
  return d;
}

// Where point `i` of a placed track lies, and the heading its track runs in there.
inline QPointF pointOf(const Plan& plan, int track, int i) {
  const Track& t = plan.Tracks[std::size_t(track)];
  return QPointF(t.PosX, t.PosY) + PointOffset(*plan.definitionOf(t), i, t.Winkel);
}
inline double headingOf(const Plan& plan, int track, int i) {
  const Track& t = plan.Tracks[std::size_t(track)];
  return t.Winkel - plan.definitionOf(t)->Mpoints[std::size_t(i)].Winkel;
}

inline double turnBetween(double a, double b) { return std::fabs(norm180(a - b)); }

// Two points of the plan meet: within `distance` plan units, and the headings agree within
// `degrees` (or are opposite, when `opposite`).
inline ::testing::AssertionResult meet(const Plan& plan, int t1, int p1, int t2, int p2, double distance, double degrees,
                                       bool opposite) {
  const QPointF a = pointOf(plan, t1, p1), b = pointOf(plan, t2, p2);
  const double d = std::hypot(a.x() - b.x(), a.y() - b.y());
  const double turn = turnBetween(headingOf(plan, t1, p1) + (opposite ? 180 : 0), headingOf(plan, t2, p2));
  if (d > distance || turn > degrees)
    return ::testing::AssertionFailure() << "track " << t1 << "/" << p1 << " and " << t2 << "/" << p2 << ": " << d
                                         << " plan units and " << turn << "° apart";
  return ::testing::AssertionSuccess();
}

}  // namespace flexfixtures
