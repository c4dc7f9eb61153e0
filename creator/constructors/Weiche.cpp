/*
 * Builds a turnout's TrackDef from length, radius, angle and an optional X offset, and reads those
 * fields back from one. baueWeiche checks and derives R, L, X and E once, then takes the right
 * layout or the mirrored left one. Each layout lays sleepers, end lines and two rails into a
 * LinienListe that fertig merges with the common fields.
 */
#include "creator/constructors/Weiche.h"

#include <cmath>

#include "libraries/Spuren.h"

using namespace konstruktion;

std::optional<TrackDef> baueWeiche(const WeicheFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  if (!s || !gueltigerWert(f.Radius) || !gueltigerWert(f.Winkel) || !gueltigerWert(f.Laenge)) return std::nullopt;
  // A filled XDiff must be valid too; an empty one counts as 0 through value_or below.
  if (f.XDiff && !gueltigerWert(f.XDiff)) return std::nullopt;
  const double g = s->g, h = s->h, p = s->p;
  const double R = *f.Radius / 10 + h;
  const double w = *f.Winkel;
  if (R < g || w == 0 || R == 0) return std::nullopt;
  // Values go from mm to cm (/10) and then to plan units (×4): a 200 mm straight gives L = 20 and
  // E = 80, and an XDiff of 25 mm gives X = 10.
  const double L = *f.Laenge / 10;
  const double X = f.XDiff.value_or(0) / 10 * 4;
  const double E = 4 * L;
  const double delta = s->delta(R);
  const double cosW = std::cos(w * kDegToRad);

  TrackDef d;
  d.Breite = float(E);
  d.Laenge = float(L + 2 * pi() * R * w / 360);
  d.Radius = float(R);
  d.Winkel = float(w);
  d.HatBogen = true;
  d.AnzahlBogen = 1;
  d.Reserve2 = 0;
  LinienListe l;

  if (f.seite == Seite::Rechts) {
    d.Typ = TypWeicheR;
    d.Hoehe = float(4 * (R - (R - g) * cosW));
    const double cy = 4 * R + 1;
    d.Bogen = {bogen(4 * R, X, cy, 90 - w, 90), bogen(4 * (R - g), X, cy, 90 - w, 90)};
    d.Mpoints = {punkt(0, 2 * g + 1, 0), punkt(E, 2 * g + 1, 0),
                 punkt(X + 4 * RadSin(R - h, w), cy - 4 * RadCos(R - h, w), w)};
    // This row starts 4 plan units from the start, not one pitch.
    for (double x = 4; x <= E - 1 && l.ok(); x += p) l.schwelle(x, -1, x, 4 * g + 3);
    bogenSchwellenAbwaerts(l, *s, X, cy, R, w, delta, 0);
    l.schwellenEnde();
    l.abschluss(E, -1, E, 4 * g + 3);
    l.abschluss(0, -1, 0, 4 * g + 3);
    bogenSchwelle(l, *s, X, cy, R, w, true);
    l.bettStart();
    l.schiene(0, 1, E, 1);
    l.schiene(0, 4 * g + 1, E, 4 * g + 1);
  } else {
    d.Typ = TypWeicheL;
    // V is 4(R − R·cos w), the room the branch needs beside the straight; for example R 40 and w
    // 30 give about 21.4. The left side's sleepers, end lines and rails all start at y = V to
    // leave that room.
    const double V = 4 * (R - R * cosW);
    d.Hoehe = float(V + 4 * g + 4);
    const double cy = V + 4 * g + 2 - 4 * R;
    d.Bogen = {bogen(4 * R, X, cy, 270, 270 + w), bogen(4 * (R - g), X, cy, 270, 270 + w)};
    d.Mpoints = {punkt(0, V + 2 * g + 2, 0), punkt(E, V + 2 * g + 2, 0),
                 punkt(X + 4 * RadSin(R - h, w), cy + 4 * RadCos(R - h, w), -w)};
    for (double x = p; x <= E - 1 && l.ok(); x += p) l.schwelle(x, V, x, V + 4 * g + 4);
    bogenSchwellenAbwaerts(l, *s, X, cy, R, 180, delta, 180 - w);
    l.schwellenEnde();
    l.abschluss(E, V, E, V + 4 * g + 4);
    l.abschluss(0, V, 0, V + 4 * g + 4);
    const double sinW = std::sin(w * kDegToRad);
    // Only the left side closes its branch with an explicit end line across it, running from
    // radius R + 0.5 to R − g − 0.5 at angle w.
    l.abschluss(X + 4 * (R + 0.5) * sinW, cy + 4 * (R + 0.5) * cosW, X + 4 * (R - g - 0.5) * sinW,
                cy + 4 * (R - g - 0.5) * cosW);
    l.bettStart();
    l.schiene(0, V + 2, E, V + 2);
    l.schiene(0, V + 4 * g + 2, E, V + 4 * g + 2);
  }
  return fertig(d, f.gemeinsam, l);
}

WeicheFelder fillUpWeiche(const TrackDef& def) {
  WeicheFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  // The length is read from BettStart's line, where baueWeiche's first rail ends at x = E;
  // dividing by 4 and multiplying by 10 turns plan units back into mm.
  f.Laenge = alsFeldwert(linieVon(def, def.BettStart).X2 / 4 * 10);
  f.Radius = alsFeldwert((def.Radius - halbeSpurweiteCm(def.Spur)) * 10);
  f.Winkel = alsFeldwert(def.Winkel);
  f.XDiff = alsFeldwert(bogenVon(def, 0).X / 4 * 10);
  f.seite = def.Typ == TypWeicheR ? Seite::Rechts : Seite::Links;
  return f;
}
