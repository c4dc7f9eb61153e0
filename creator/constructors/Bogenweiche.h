#pragma once
// Curved turnout (`frmBogenweiche`): an inner curve from x = 0 and an outer curve from x = Diff
// turning by the same angle, joined by a straight lead-in; left (Typ 5) or right (Typ 6).

#include "creator/constructors/ConstructorBase.h"

struct BogenweicheFelder {
  GemeinsameFelder gemeinsam;
  Feld Radius;   // "Radius:" mm, outer curve
  Feld Diff;     // "Diff:" mm, where the outer curve starts
  Feld Winkel;   // "Winkel:" °
  Feld Radius2;  // "Radius2:" mm, inner curve; 0 means the outer radius
  Seite seite = Seite::Links;
  bool operator==(const BogenweicheFelder&) const = default;
};

std::optional<TrackDef> baueBogenweiche(const BogenweicheFelder& f);
// "Radius2:" comes back from the stored inner arc, so a 0 typed before returns as the outer radius.
BogenweicheFelder fillUpBogenweiche(const TrackDef& def);
