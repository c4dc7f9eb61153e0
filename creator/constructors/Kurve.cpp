/*
 * Builds a curve's TrackDef from the radius and angle fields and reads those fields back from one.
 * baueKurve derives the size, both arcs and the two connection points from R and w, then draws
 * sleepers and the end line into a LinienListe that fertig merges with the common fields.
 */
#include "creator/constructors/Kurve.h"

#include "libraries/Spuren.h"

using namespace konstruktion;

std::optional<TrackDef> baueKurve(const KurveFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  if (!s || !gueltigerWert(f.Radius) || !gueltigerWert(f.Winkel)) return std::nullopt;
  const double g = s->g, h = s->h;
  // The field is in mm and R is in cm with h added, so a typed 300 mm gives R = 30 + h;
  // fillUpKurve subtracts halbeSpurweiteCm and multiplies by 10 to get back to the field.
  const double R = *f.Radius / 10 + h;
  const double w = *f.Winkel;
  if (R < g || w == 0 || R == 0) return std::nullopt;

  TrackDef d;
  d.Typ = TypKurve;
  d.Radius = float(R);
  d.Winkel = float(w);
  d.Laenge = float(2 * pi() * R * w / 360);
  d.Breite = float(4 * RadSin(R, w));
  d.Hoehe = float(4 * (R - RadCos(R - g, w)));
  d.HatBogen = true;
  d.AnzahlBogen = 1;
  d.Reserve2 = 0;
  const double cy = 4 * R + 1;
  d.Bogen = {bogen(4 * R, 0, cy, 90 - w, 90), bogen(4 * (R - g), 0, cy, 90 - w, 90)};
  d.Mpoints = {punkt(0, 2 * g + 1, 0), punkt(4 * RadSin(R - h, w), 4 * (R - RadCos(R - h, w)) + 1, w)};

  LinienListe l;
  bogenSchwellenAbwaerts(l, *s, 0, cy, R, w, s->delta(R), 0);
  l.schwellenEnde();
  bogenSchwelle(l, *s, 0, cy, R, w, true);
  l.abschluss(0, -1, 0, 4 * g + 3);
  // A curve has no rail lines: its bed is drawn from the arcs.
  l.bettStartAuf(0);
  return fertig(d, f.gemeinsam, l);
}

KurveFelder fillUpKurve(const TrackDef& def) {
  KurveFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  f.Radius = alsFeldwert((def.Radius - halbeSpurweiteCm(def.Spur)) * 10);
  f.Winkel = alsFeldwert(def.Winkel);
  return f;
}
