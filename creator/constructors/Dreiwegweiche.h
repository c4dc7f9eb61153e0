#pragma once
// Three-way turnout (`frmDreiwegweiche`, Typ 8): a straight with an upper branch (bending towards
// −y) and a lower branch (towards +y), each with its own radius, angle and start.

#include "creator/constructors/ConstructorBase.h"

struct DreiwegweicheFelder {
  GemeinsameFelder gemeinsam;
  Feld Laenge;   // "Länge:" mm, the straight
  Feld Radius;   // "Radius:" mm, lower branch (R1)
  Feld Winkel;   // "Winkel:" °, upper branch (w1)
  Feld Winkel2;  // "Winkel2:" °, lower branch (w2)
  Feld Radius2;  // "Radius2:" mm, upper branch (R2)
  Feld XDiff;    // "XDiff:" mm, upper branch start; empty counts as 0
  Feld XDiff2;   // "XDiff2:" mm, lower branch start; empty counts as 0
  bool operator==(const DreiwegweicheFelder&) const = default;
};

std::optional<TrackDef> baueDreiwegweiche(const DreiwegweicheFelder& f);
DreiwegweicheFelder fillUpDreiwegweiche(const TrackDef& def);
