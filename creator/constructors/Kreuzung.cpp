/*
 * Builds a crossing: a main straight 4d plan units long at height u, crossed at its midpoint B by
 * a second straight of 2e at angle w. The main straight's sleepers come first, then both halves of
 * the crossing straight. End pieces follow at the four connection points, then four rails.
 * fillUpKreuzung restores the length and angle only.
 */
#include "creator/constructors/Kreuzung.h"

#include "libraries/Spuren.h"

using namespace konstruktion;

std::optional<TrackDef> baueKreuzung(const KreuzungFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  if (!s || !gueltigerWert(f.Laenge) || !gueltigerWert(f.Laenge2) || !gueltigerWert(f.Winkel)) return std::nullopt;
  const double w = *f.Winkel;
  // A crossing straight of length 0 would put both of its connection points on the crossing point.
  if (w == 0 || *f.Laenge == 0 || *f.Laenge2 == 0) return std::nullopt;
  const double g = s->g, p = s->p;
  const double d = *f.Laenge / 10;
  // d = 20 cm and w = 30 give u = 40.
  const double u = RadSin(4 * d, w);  // height of the main straight's centre line
  const double e = *f.Laenge2 / 10 * 2;  // half the crossing straight, plan units
  const double B = 2 * d;
  // n is the sleeper half-width 2g + 2 and m the rail offset 2g, both perpendicular to the
  // crossing straight.
  const double nx = RadCos(2 * g + 2, w + 90), ny = RadSin(2 * g + 2, w + 90);
  const double mx = RadSin(2 * g, w), my = -RadCos(2 * g, w);

  TrackDef t;
  t.Typ = TypKreuzung;
  t.Laenge = float(d);
  t.Breite = float(4 * d);
  t.Hoehe = float(u + RadCos(2 * d, 90 - w));
  t.Winkel = float(w);
  t.Radius = 0;
  t.HatBogen = false;
  t.AnzahlBogen = 0;
  t.Reserve2 = 0;
  // The crossing straight's ends lie e on either side of B, facing w + 180 and w.
  const double p2x = B - RadCos(e, w), p2y = u - RadSin(e, w);
  const double p3x = B + RadCos(e, w), p3y = u + RadSin(e, w);
  t.Mpoints = {punkt(0, u, 0), punkt(4 * d, u, 0), punkt(p2x, p2y, w + 180), punkt(p3x, p3y, w)};

  LinienListe l;
  // Sleepers at x = p, 2p, … up to 4d − 1, spanning the main straight's full width.
  for (double x = p; x <= 4 * d - 1 && l.ok(); x += p) l.schwelle(x, u - 2 * g - 2, x, u + 2 * g + 2);
  // Both rows start at the crossing point, so two sleepers stand there.
  for (double r = 0; r <= e && l.ok(); r += p) {
    const double px = B - RadCos(r, w), py = u - RadSin(r, w);
    l.schwelle(px + nx, py + ny, px - nx, py - ny);
  }
  // The second half runs from B towards +x and +y.
  for (double r = 0; r <= e && l.ok(); r += p) {
    const double px = B + RadCos(r, w), py = u + RadSin(r, w);
    l.schwelle(px + nx, py + ny, px - nx, py - ny);
  }
  l.schwellenEnde();
  l.abschluss(4 * d, u - 2 * g - 2, 4 * d, u + 2 * g + 2);
  l.abschluss(0, u - 2 * g - 2, 0, u + 2 * g + 2);
  l.abschluss(p2x + nx, p2y + ny, p2x - nx, p2y - ny);
  l.abschluss(p3x + nx, p3y + ny, p3x - nx, p3y - ny);
  l.bettStart();
  l.schiene(0, u - 2 * g, 4 * d, u - 2 * g);
  l.schiene(0, u + 2 * g, 4 * d, u + 2 * g);
  l.schiene(p2x + mx, p2y + my, p3x + mx, p3y + my);
  l.schiene(p2x - mx, p2y - my, p3x - mx, p3y - my);
  return fertig(t, f.gemeinsam, l);
}

KreuzungFelder fillUpKreuzung(const TrackDef& def) {
  KreuzungFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  f.Laenge = alsFeldwert(def.Laenge * 10);
  f.Laenge2 = f.Laenge;
  f.Winkel = alsFeldwert(def.Winkel);
  return f;
}
