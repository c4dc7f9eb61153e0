#include "creator/constructors/Kreuzungsweiche.h"

#include <cmath>

#include "libraries/Spuren.h"

using namespace konstruktion;

// Builds a single or double slip. A main straight of 4d is crossed at its middle by a second
// straight at angle w, and a curve of radius R joins them. A single slip stores two arcs about (0,
// c1y); a double slip adds two more about (4d, c2y). Sleepers go main straight, crossing straight,
// first curve, then the second curve if double. End pieces and four rails follow.
// fillUpKreuzungsweiche restores the fields and recomputes the radius.
std::optional<TrackDef> baueKreuzungsweiche(const KreuzungsweicheFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  if (!s || !gueltigerWert(f.Laenge) || !gueltigerWert(f.Winkel) || !gueltigerWert(f.Radius)) return std::nullopt;
  const double g = s->g, h = s->h, p = s->p;
  const double w = *f.Winkel;
  const double d = *f.Laenge / 10;
  const double R = *f.Radius / 10 + h;  // not compared with the gauge
  // Rejects a zero angle, a zero length or a zero radius.
  if (w == 0 || d == 0 || R == 0) return std::nullopt;
  const double delta = s->delta(R);
  // y0 is half of 4d·sin w, so the crossing straight runs from y = 0 to 2·y0.
  const double y0 = RadSin(4 * d, w) / 2;
  const double c1y = 4 * R + y0 - 2 * g;
  const double nx = RadSin(2 * g + 2, w), ny = -RadCos(2 * g + 2, w);
  const double mx = RadSin(2 * g, w), my = -RadCos(2 * g, w);

  TrackDef t;
  t.Typ = f.doppel ? TypDoppelkreuzungsweiche : TypKreuzungsweiche;
  t.Laenge = float(d);
  t.Breite = float(4 * d);
  t.Hoehe = float(y0 + RadCos(2 * d, 90 - w));
  t.Winkel = float(w);
  t.Radius = 0;
  t.HatBogen = true;
  // Two arcs store index 1; four store 3.
  t.AnzahlBogen = f.doppel ? 3 : 1;
  t.Reserve2 = 0;
  t.Bogen = {bogen(4 * R, 0, c1y, 90 - w, 90), bogen(4 * (R - g), 0, c1y, 90 - w, 90)};
  const double c2x = 4 * d, c2y = y0 - 4 * R + 3;
  if (f.doppel) {
    t.Bogen.push_back(bogen(4 * R, c2x, c2y, -90 - w, -90));
    t.Bogen.push_back(bogen(4 * (R - g), c2x, c2y, -90 - w, -90));
  }
  const double p2x = 2 * d - RadSin(2 * d, 90 - w), p2y = y0 - RadCos(2 * d, 90 - w);
  const double p3x = 2 * d + RadSin(2 * d, 90 - w), p3y = y0 + RadCos(2 * d, 90 - w);
  t.Mpoints = {punkt(0, y0, 0), punkt(4 * d, y0, 0), punkt(p2x, p2y, w + 180), punkt(p3x, p3y, w)};

  LinienListe l;
  for (double x = p; x <= 4 * d - 1 && l.ok(); x += p) l.schwelle(x, y0 - 2 * g - 2, x, y0 + 2 * g + 2);
  // r runs from p − 2d to 2d − 1 along the crossing straight, centred on (2d, y0).
  for (double r = p - 2 * d; r <= 2 * d - 1 && l.ok(); r += p) {
    const double px = 2 * d + RadSin(r, 90 - w), py = y0 + RadCos(r, 90 - w);
    l.schwelle(px + nx, py + ny, px - nx, py - ny);
  }
  // The curve sleepers use fixed offsets rather than the exact rail positions; stored files carry them.
  const double aussen = R + 0.5, innen = R - g - 0.5;
  // First-curve sleepers run from angle w down to 0.
  for (double a = w; a >= 0 && l.ok(); a -= delta)
    l.schwelle(4 * RadSin(aussen, a), 4 * R - 4 * RadCos(aussen, a) + y0 - 2, 4 * RadSin(innen, a),
               4 * R - 4 * RadCos(innen, a) + y0 - h - 3);
  if (f.doppel) {
    // Second-curve sleepers run upwards from 180 to 180 + w.
    for (double a = 180; a <= 180 + w && l.ok(); a += delta)
      l.schwelle(c2x + 4 * RadSin(aussen, a), -4 * R - 4 * RadCos(aussen, a) + 2 * g + 2 + y0,
                 c2x + 4 * RadSin(innen, a), -4 * R - 4 * RadCos(innen, a) + 2 * g + y0);
  }
  l.schwellenEnde();
  l.abschluss(4 * d, y0 - 2 * g - 2, 4 * d, y0 + 2 * g + 2);
  l.abschluss(0, y0 - 2 * g - 2, 0, y0 + 2 * g + 2);
  l.abschluss(p2x + nx, p2y + ny, p2x - nx, p2y - ny);
  l.abschluss(p3x + nx, p3y + ny, p3x - nx, p3y - ny);
  l.bettStart();
  l.schiene(0, y0 - 2 * g, 4 * d, y0 - 2 * g);
  l.schiene(0, y0 + 2 * g, 4 * d, y0 + 2 * g);
  l.schiene(p2x + mx, p2y + my, p3x + mx, p3y + my);
  l.schiene(p2x - mx, p2y - my, p3x - mx, p3y - my);
  return fertig(t, f.gemeinsam, l);
}

// Radius = Laenge·cos w / sin w; Laenge 100 and w 45° give 100. Radius is left unchanged when
// either field is missing or zero, or the result is not finite.
void radiusBerechnen(KreuzungsweicheFelder& f) {
  if (!f.Laenge || !f.Winkel || *f.Laenge == 0 || *f.Winkel == 0) return;
  const double w = *f.Winkel * kDegToRad;
  const float r = float(*f.Laenge * std::cos(w) / std::sin(w));
  if (!std::isfinite(r)) return;
  f.Radius = alsFeldwert(r);
}

KreuzungsweicheFelder fillUpKreuzungsweiche(const TrackDef& def) {
  KreuzungsweicheFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  f.doppel = def.Typ == TypDoppelkreuzungsweiche;
  // `Radius` is stored as 0 for slips, so this is only a placeholder until the radius is computed.
  f.Radius = alsFeldwert((def.Radius - halbeSpurweiteCm(def.Spur)) * 10);
  f.Winkel = alsFeldwert(def.Winkel);
  f.Laenge = alsFeldwert(def.Laenge * 10);
  // Replaces the placeholder with the radius computed from the restored length and angle.
  radiusBerechnen(f);
  return f;
}
