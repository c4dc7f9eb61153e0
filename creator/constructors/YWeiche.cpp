/*
 * Builds a Y turnout's TrackDef, whose two branches leave one start in opposite directions: one
 * arc is centred at cly and its mirror at cuy. The file also reads the fields back from a
 * definition.
 */
#include "creator/constructors/YWeiche.h"

#include "libraries/Spuren.h"

using namespace konstruktion;

std::optional<TrackDef> baueYWeiche(const YWeicheFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  if (!s || !gueltigerWert(f.Radius) || !gueltigerWert(f.Winkel)) return std::nullopt;
  const double g = s->g, h = s->h;
  const double R = *f.Radius / 10 + h;
  // Each branch takes half the typed angle, so 30° gives w = 15. Winkel stores that half, which is
  // why fillUpYWeiche doubles it and Laenge counts two arcs.
  const double w = *f.Winkel / 2;
  if (R < g || w == 0 || R == 0) return std::nullopt;
  const double delta = s->delta(R);
  // E offsets the whole drawing in y: both arc centres, the start's end line and the first
  // connection point include it.
  const double E = 4 * (R - RadCos(R - g, w)) - 2 * g;

  TrackDef d;
  d.Typ = TypWeicheY;
  d.Radius = float(R);
  d.Winkel = float(w);
  d.Laenge = float(2 * pi() * R * w / 360 * 2);
  d.Reserve2 = 2;
  d.HatBogen = true;
  d.AnzahlBogen = 3;
  d.Breite = float(4 * RadSin(R, w));
  // Stored as stated; the lower branch reaches below it.
  d.Hoehe = float(8 * (R - RadCos(R - g, w)) - 4 * g);
  const double cly = 4 * R + 1 + E;
  const double cuy = E + 4 * g + 1 - 4 * R;
  d.Bogen = {bogen(4 * R, 0, cly, 90 - w, 90), bogen(4 * (R - g), 0, cly, 90 - w, 90),
             bogen(4 * R, 0, cuy, -90, w - 90), bogen(4 * (R - g), 0, cuy, -90, w - 90)};
  d.Mpoints = {punkt(0, E + 2 * g + 1, 0), punkt(4 * RadSin(R - h, w), cly - 4 * RadCos(R - h, w), w),
               punkt(4 * RadSin(R - h, w), cuy + 4 * RadCos(R - h, w), -w)};

  LinienListe l;
  bogenSchwellenAbwaerts(l, *s, 0, cly, R, w, delta, 0);
  bogenSchwellenAbwaerts(l, *s, 0, cuy, R, 180, delta, 180 - w);
  l.schwellenEnde();
  // n is taken after the sleepers and before the three end-line calls that follow, which
  // bettStartAuf(n + 3) counts past.
  const int n = l.anzahl();
  bogenSchwelle(l, *s, 0, cly, R, w, true);
  l.abschluss(0, E - 1, 0, E + 4 * g + 3);
  bogenSchwelle(l, *s, 0, cuy, R, 180 - w, true);
  // No rail lines; the index names the line after the last one.
  l.bettStartAuf(n + 3);
  return fertig(d, f.gemeinsam, l);
}

YWeicheFelder fillUpYWeiche(const TrackDef& def) {
  YWeicheFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  f.Radius = alsFeldwert((def.Radius - halbeSpurweiteCm(def.Spur)) * 10);
  f.Winkel = alsFeldwert(def.Winkel * 2);
  return f;
}
