#pragma once
// Turnout (`frmWeiche`): a straight with one curved branch, left (Typ 3) or right (Typ 4).

#include "creator/constructors/ConstructorBase.h"

struct WeicheFelder {
  GemeinsameFelder gemeinsam;
  Feld Laenge;  // "Länge:" mm, the straight
  Feld Radius;  // "Radius:" mm, the branch's centre line
  Feld Winkel;  // "Winkel:" °
  Feld XDiff;   // "X Diff.:" mm, where the branch leaves the straight; empty counts as 0
  Seite seite = Seite::Links;
  bool operator==(const WeicheFelder&) const = default;
};

std::optional<TrackDef> baueWeiche(const WeicheFelder& f);
WeicheFelder fillUpWeiche(const TrackDef& def);
