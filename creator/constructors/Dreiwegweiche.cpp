/*
 * Builds a three-way turnout from its fields and reads them back. A straight of 4L plan units runs
 * at height S. The lower branch (R1, w2) starts at XDiff2 and bends towards +y; the upper branch
 * (R2, w1) starts at XDiff and bends towards −y. The sleepers come first (lower curve, upper
 * curve, straight), then four end pieces and two rails. fillUpDreiwegweiche reads the fields back
 * from the arcs and the first rail.
 */
#include "creator/constructors/Dreiwegweiche.h"

#include "libraries/Spuren.h"

using namespace konstruktion;

std::optional<TrackDef> baueDreiwegweiche(const DreiwegweicheFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  if (!s || !gueltigerWert(f.Laenge) || !gueltigerWert(f.Radius) || !gueltigerWert(f.Radius2) ||
      !gueltigerWert(f.Winkel) || !gueltigerWert(f.Winkel2))
    return std::nullopt;
  // An empty XDiff counts as 0, but a present negative or non-finite one rejects the track.
  if ((f.XDiff && !gueltigerWert(f.XDiff)) || (f.XDiff2 && !gueltigerWert(f.XDiff2))) return std::nullopt;
  const double g = s->g, h = s->h, p = s->p;
  const double R1 = *f.Radius / 10 + h;
  const double R2 = *f.Radius2 / 10 + h;
  const double w1 = *f.Winkel, w2 = *f.Winkel2;
  if (R1 < g || w1 == 0 || R1 == 0) return std::nullopt;
  const double L = *f.Laenge / 10;
  const double E = 4 * L;
  const double X1 = f.XDiff.value_or(0) / 10 * 4;
  const double X2 = f.XDiff2.value_or(0) / 10 * 4;
  // R1 = 100, g = 1.6 and w1 = 30 give S = 4(100 − 98.4·0.866) ≈ 59.1; the height is 2S.
  const double S = 4 * (R1 - RadCos(R1 - g, w1));

  TrackDef d;
  d.Typ = TypDreiwegweiche;
  d.Laenge = float(L);
  d.Radius = float(R1);
  d.Winkel = float(w1);
  d.Reserve2 = 2;
  d.HatBogen = true;
  d.AnzahlBogen = 3;
  d.Breite = float(4 * RadSin(R1, w1));
  d.Hoehe = float(2 * S);
  // The lower centre puts angle 0 on the rail y = S + 1; the upper centre puts angle 180 on the
  // rail y = S + 4g + 1.
  const double cly = 4 * R1 + 1 + S;
  const double cuy = S + 4 * g + 1 - 4 * R2;
  d.Bogen = {bogen(4 * R1, X2, cly, 90 - w2, 90), bogen(4 * (R1 - g), X2, cly, 90 - w2, 90),
             bogen(4 * R2, X1, cuy, -90, w1 - 90), bogen(4 * (R2 - g), X1, cuy, -90, w1 - 90)};
  // The four points are: start, lower end at angle w2, upper end at −w1, and the straight's end at
  // E.
  d.Mpoints = {punkt(0, S + 2 * g + 1, 0), punkt(X2 + 4 * RadSin(R1 - h, w2), cly - 4 * RadCos(R1 - h, w2), w2),
               punkt(X1 + 4 * RadSin(R2 - h, w1), cuy + 4 * RadCos(R2 - h, w1), -w1), punkt(E, S + 2 * g + 1, 0)};

  LinienListe l;
  // The two branches take each other's sleeper step, and only the lower one the narrow-gauge factor.
  bogenSchwellenAbwaerts(l, *s, X2, cly, R1, w2, s->delta(R2), 0);
  // Upper-branch sleepers run from 180 down to 180 − w1.
  bogenSchwellenAbwaerts(l, *s, X1, cuy, R2, 180, s->deltaOhneFaktor(R1), 180 - w1);
  for (double x = p; x <= E - 1 && l.ok(); x += p) l.schwelle(x, S - 1, x, S + 4 * g + 3);
  l.schwellenEnde();
  // End pieces in the order lower curve, start, upper curve, straight end.
  bogenSchwelle(l, *s, X2, cly, R1, w2, true);
  l.abschluss(0, S - 1, 0, S + 4 * g + 3);
  bogenSchwelle(l, *s, X1, cuy, R2, 180 - w1, true);
  l.abschluss(E, S - 1, E, S + 4 * g + 3);
  // fillUpDreiwegweiche reads the length from the X2 of the line at this index.
  l.bettStart();
  l.schiene(0, S + 1, E, S + 1);
  l.schiene(0, S + 4 * g + 1, E, S + 4 * g + 1);
  return fertig(d, f.gemeinsam, l);
}

DreiwegweicheFelder fillUpDreiwegweiche(const TrackDef& def) {
  DreiwegweicheFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  const float h = halbeSpurweiteCm(def.Spur);
  f.Laenge = alsFeldwert(linieVon(def, def.BettStart).X2 / 4 * 10);
  // The stored Radius holds R1 itself.
  f.Radius = alsFeldwert((def.Radius - h) * 10);
  // Arc 3 was built with end angle w1 − 90, so adding 90 restores w1.
  f.Winkel = alsFeldwert(bogenVon(def, 3).EndWinkel + 90);
  f.Winkel2 = alsFeldwert(90 - bogenVon(def, 0).StartWinkel);
  f.Radius2 = alsFeldwert((bogenVon(def, 2).Radius / 4 - h) * 10);
  f.XDiff = alsFeldwert(bogenVon(def, 2).X / 4 * 10);
  f.XDiff2 = alsFeldwert(bogenVon(def, 0).X / 4 * 10);
  return f;
}
