/*
 * Builds a straight or flexible track and reads its length back. Both connection points lie on the
 * centre line y = 2g + 1. Sleepers stand every p plan units, followed by an end piece at each end
 * and two rails.
 */
#include "creator/constructors/Gerade.h"

#include "libraries/Spuren.h"

using namespace konstruktion;

std::optional<TrackDef> baueGerade(const GeradeFelder& f) {
  const auto s = spurmass(f.gemeinsam.Spur);
  // A zero length is rejected as well.
  if (!s || !gueltigerWert(f.Laenge) || *f.Laenge == 0) return std::nullopt;
  const double g = s->g;
  const double L = *f.Laenge / 10;
  const double E = 4 * L;

  TrackDef d;
  d.Typ = f.flexibel ? TypFlexible : TypGerade;
  d.Laenge = float(L);
  d.Breite = float(E);
  d.Hoehe = float(6.4 * g);
  d.Radius = 0;
  d.Winkel = 0;
  d.HatBogen = false;
  d.AnzahlBogen = 0;
  d.Reserve2 = 0;
  d.Mpoints = {punkt(0, 2 * g + 1, 0), punkt(E, 2 * g + 1, 0)};

  LinienListe l;
  // Sleepers run from p up to E − 1: E = 40 with p = 4 gives nine sleepers at 4 to 36, none where
  // the end pieces stand.
  for (double x = s->p; x <= E - 1 && l.ok(); x += s->p) l.schwelle(x, -1, x, 4 * g + 3);
  l.schwellenEnde();
  l.abschluss(E, -1, E, 4 * g + 3);
  l.abschluss(0, -1, 0, 4 * g + 3);
  l.bettStart();
  l.schiene(0, 1, E, 1);
  l.schiene(0, 4 * g + 1, E, 4 * g + 1);
  return fertig(d, f.gemeinsam, l);
}

GeradeFelder fillUpGerade(const TrackDef& def) {
  GeradeFelder f;
  f.gemeinsam = gemeinsameFelder(def);
  f.flexibel = def.Typ == TypFlexible;
  // The stored Laenge is in cm; times 10 gives the mm field.
  f.Laenge = alsFeldwert(def.Laenge * 10);
  return f;
}
