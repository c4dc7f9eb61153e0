/*
 * Builds a curved turnout definition from its dialog fields and reads those fields back from a
 * stored one. baueBogenweiche turns millimetres into centimetres, adds half the gauge to the
 * radii, and scales by 4 into plan units. It then fills the outline, four arcs and three
 * connection points for the chosen side. Lines are collected in a fixed order: lead-in sleepers,
 * curve sleepers, the sleeper mark, end pieces, then rails. fertig then stamps the counts and
 * checks the result. fillUpBogenweiche reverses the scaling from the first and third stored arcs.
 */
#include "creator/constructors/Bogenweiche.h"

#include <cmath>

#include "libraries/Spuren.h"

using namespace konstruktion;

// Rejects an unknown gauge, any missing or negative field, an outer radius below the gauge and a
// zero angle.
std::optional<TrackDef> baueBogenweiche(const BogenweicheFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  if (!s || !gueltigerWert(f.Radius) || !gueltigerWert(f.Radius2) || !gueltigerWert(f.Diff) ||
      !gueltigerWert(f.Winkel))
    return std::nullopt;
  const double g = s->g, h = s->h, p = s->p;
  // Radius 4370 mm gives 437 cm plus the half gauge h.
  const double R1 = *f.Radius / 10 + h;
  const double w = *f.Winkel;
  if (R1 < g || w == 0 || R1 == 0) return std::nullopt;
  // A Radius2 of 0 reuses R1 as it stands, half-gauge shift included.
  const double R2 = *f.Radius2 == 0 ? R1 : *f.Radius2 / 10 + h;
  // Diff 100 mm gives 10 cm, 40 plan units.
  const double Xd = *f.Diff / 10 * 4;
  const double delta = s->delta(R1);  // one step for both curves
  const double cosW = std::cos(w * kDegToRad);

  TrackDef d;
  d.Radius = float(R1);
  d.Winkel = float(w);
  d.Laenge = 0;  // not set for this kind
  d.HatBogen = true;
  d.AnzahlBogen = 3;
  d.Reserve2 = 0;
  LinienListe l;

  if (f.seite == Seite::Rechts) {
    d.Typ = TypBogenweicheR;
    // With the centres at y = 4R + 1, angle 0 lies on the rail at y = 1, and the curves bend
    // towards +y.
    const double c1y = 4 * R1 + 1, c2y = 4 * R2 + 1;
    d.Breite = float(4 * RadSin(R1, w) + Xd);
    d.Hoehe = float(4 * (R1 - (R1 - g) * cosW));
    d.Bogen = {bogen(4 * R1, Xd, c1y, 90 - w, 90), bogen(4 * (R1 - g), Xd, c1y, 90 - w, 90),
               bogen(4 * R2, 0, c2y, 90 - w, 90), bogen(4 * (R2 - g), 0, c2y, 90 - w, 90)};
    // The entry lies on the centre line y = 2g + 1; each end lies at angle w on the centre-line
    // radius R − h.
    d.Mpoints = {punkt(0, 2 * g + 1, 0), punkt(Xd + 4 * RadSin(R1 - h, w), c1y - 4 * RadCos(R1 - h, w), w),
                 punkt(4 * RadSin(R2 - h, w), c2y - 4 * RadCos(R2 - h, w), w)};
    // Lead-in sleepers run from y = 0 to 4g + 4, unlike the end sleeper.
    for (double x = p; x <= Xd - 1 && l.ok(); x += p) l.schwelle(x, 0, x, 4 * g + 4);
    // Outer curve first, then inner, each from angle w down to 0; either loop stops once the list
    // is full.
    bogenSchwellenAbwaerts(l, *s, Xd, c1y, R1, w, delta, 0);
    bogenSchwellenAbwaerts(l, *s, 0, c2y, R2, w, delta, 0);
    // Only the lines up to here count as sleepers; the end pieces below do not.
    l.schwellenEnde();
    l.abschluss(0, -1, 0, 4 * g + 3);
    // End pieces at angle w on both curves, stored as Abschluss lines.
    bogenSchwelle(l, *s, Xd, c1y, R1, w, true);
    bogenSchwelle(l, *s, 0, c2y, R2, w, true);
    // Only the two lead-in straights become rail lines; the curves' rails are the four arcs.
    l.bettStart();
    l.schiene(0, 1, Xd, 1);
    l.schiene(0, 4 * g + 1, Xd, 4 * g + 1);
  } else {
    d.Typ = TypBogenweicheL;
    // V is the outer curve's rise, 4R(1 − cos w); R1 = 100, w = 90 gives V = 400. The left curves
    // bend towards −y, so everything sits V lower to stay in positive y.
    const double V = 4 * (R1 - R1 * cosW);
    const double c1y = V + 4 * g + 2 - 4 * R1, c2y = V + 4 * g + 2 - 4 * R2;
    d.Breite = float(Xd + 4 * RadSin(R1 - h, w));
    d.Hoehe = float(V + 4 * g + 4);
    d.Bogen = {bogen(4 * R1, Xd, c1y, 270, 270 + w), bogen(4 * (R1 - g), Xd, c1y, 270, 270 + w),
               bogen(4 * R2, 0, c2y, 270, 270 + w), bogen(4 * (R2 - g), 0, c2y, 270, 270 + w)};
    d.Mpoints = {punkt(0, V + 2 * g + 2, 0), punkt(Xd + 4 * RadSin(R1 - h, w), c1y + 4 * RadCos(R1 - h, w), -w),
                 punkt(4 * RadSin(R2 - h, w), c2y + 4 * RadCos(R2 - h, w), -w)};
    for (double x = p; x <= Xd - 1 && l.ok(); x += p) l.schwelle(x, V, x, V + 4 * g + 4);
    // Angles run from 180 down to 180 − w, mirroring the right-hand sweep.
    bogenSchwellenAbwaerts(l, *s, Xd, c1y, R1, 180, delta, 180 - w);
    bogenSchwellenAbwaerts(l, *s, 0, c2y, R2, 180, delta, 180 - w);
    l.schwellenEnde();
    l.abschluss(0, V, 0, V + 4 * g + 4);
    bogenSchwelle(l, *s, Xd, c1y, R1, 180 - w, true);
    bogenSchwelle(l, *s, 0, c2y, R2, 180 - w, true);
    l.bettStart();
    l.schiene(0, V + 2, Xd, V + 2);
    l.schiene(0, V + 4 * g + 2, Xd, V + 4 * g + 2);
  }
  return fertig(d, f.gemeinsam, l);
}

// Arc 0 gives back both Radius and Diff; arc 2 gives Radius2.
BogenweicheFelder fillUpBogenweiche(const TrackDef& def) {
  BogenweicheFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  const float h = halbeSpurweiteCm(def.Spur);
  f.Radius = alsFeldwert((bogenVon(def, 0).Radius / 4 - h) * 10);
  f.Winkel = alsFeldwert(def.Winkel);
  f.Diff = alsFeldwert(bogenVon(def, 0).X / 4 * 10);
  f.Radius2 = alsFeldwert((bogenVon(def, 2).Radius / 4 - h) * 10);
  // Any Typ other than TypBogenweicheR reads back as left.
  f.seite = def.Typ == TypBogenweicheR ? Seite::Rechts : Seite::Links;
  return f;
}
